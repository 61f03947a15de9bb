#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace brisklane::server::auth {

/// What a sign-in token says: whose it is, which business, its own id, when it expires, and the
/// account's token generation when it was issued (a deactivation starts a new one).
struct TokenClaims {
    std::string accountId;
    std::string tenantId;
    std::string tokenId;
    std::chrono::system_clock::time_point expiresAt;
    int tokenGeneration = 0;
};

struct IssuedToken {
    std::string token;
    TokenClaims claims;
};

/// HS256 tokens signed with JWT_SECRET. verify() checks the algorithm, the signature and the
/// expiry itself: libjwt checks no claim and would accept "alg": "none".
class TokenSigner {
public:
    explicit TokenSigner(std::string secret,
                         std::chrono::seconds lifetime = std::chrono::hours(12));

    IssuedToken issue(const std::string& accountId, const std::string& tenantId,
                      int tokenGeneration = 0) const;
    std::optional<TokenClaims> verify(const std::string& token) const;

private:
    std::string m_secret;
    std::chrono::seconds m_lifetime;
};

} // namespace brisklane::server::auth
