/*
 * Issues and checks sign-in tokens with libjwt, keyed by the one secret the signer holds. issue()
 * stores the claims as grants and returns the same values beside the encoded text; verify() reads
 * those grants back and gives nothing for a token it cannot accept. The token id and generation
 * are only handed over in the claims: comparing them with sign-outs or the account's current
 * generation is left to the caller.
 */
#include "auth/token_signer.h"

#include "core/random.h"

#include <cerrno>
#include <cstdlib>
#include <jwt.h>
#include <memory>
#include <stdexcept>

namespace brisklane::server::auth {

namespace {

struct JwtFree {
    void operator()(jwt_t* jwt) const { jwt_free(jwt); }
};
using JwtPtr = std::unique_ptr<jwt_t, JwtFree>;

// A missing grant becomes empty text, which verify() refuses for all three grants it reads this
// way.
std::string grant(jwt_t* jwt, const char* name) {
    const char* value = jwt_get_grant(jwt, name);
    return value ? value : "";
}

} // namespace

TokenSigner::TokenSigner(std::string secret, std::chrono::seconds lifetime)
    : m_secret(std::move(secret))
    , m_lifetime(lifetime) {}

IssuedToken TokenSigner::issue(const std::string& accountId, const std::string& tenantId,
                               int tokenGeneration) const {
    using namespace std::chrono;
    // Cut to whole seconds because "iat" and "exp" are integers: the expiry in the returned claims
    // then equals the one verify() rebuilds.
    const auto now = time_point_cast<seconds>(system_clock::now());
    IssuedToken issued;
    issued.claims = {accountId, tenantId, newId(), now + m_lifetime, tokenGeneration};

    jwt_t* raw = nullptr;
    if (jwt_new(&raw) != 0)
        throw std::runtime_error("Could not create a sign-in token.");
    // Owns the token from here on, so each throw below frees it.
    const JwtPtr jwt(raw);
    const auto key = reinterpret_cast<const unsigned char*>(m_secret.data());
    if (jwt_add_grant(raw, "sub", accountId.c_str()) != 0 ||
        jwt_add_grant(raw, "tid", tenantId.c_str()) != 0 ||
        jwt_add_grant(raw, "jti", issued.claims.tokenId.c_str()) != 0 ||
        jwt_add_grant_int(raw, "iat", now.time_since_epoch().count()) != 0 ||
        jwt_add_grant_int(raw, "exp", (now + m_lifetime).time_since_epoch().count()) != 0 ||
        jwt_add_grant_int(raw, "gen", tokenGeneration) != 0 ||
        jwt_set_alg(raw, JWT_ALG_HS256, key, static_cast<int>(m_secret.size())) != 0)
        throw std::runtime_error("Could not create a sign-in token.");
    char* text = jwt_encode_str(raw);
    if (!text)
        throw std::runtime_error("Could not create a sign-in token.");
    issued.token = text;
    std::free(text);
    return issued;
}

std::optional<TokenClaims> TokenSigner::verify(const std::string& token) const {
    using namespace std::chrono;
    jwt_t* raw = nullptr;
    const auto key = reinterpret_cast<const unsigned char*>(m_secret.data());
    if (jwt_decode(&raw, token.c_str(), key, static_cast<int>(m_secret.size())) != 0)
        return std::nullopt;
    const JwtPtr jwt(raw);
    if (jwt_get_alg(raw) != JWT_ALG_HS256)
        return std::nullopt;
    // The returned number alone cannot tell a missing grant from a stored 0; libjwt reports that
    // through errno, which has to be cleared first.
    errno = 0;
    const long exp = jwt_get_grant_int(raw, "exp");
    if (errno != 0)
        return std::nullopt;
    // Tokens issued before accounts had generations carry none: they belong to the first.
    errno = 0;
    long generation = jwt_get_grant_int(raw, "gen");
    if (errno == ENOENT)
        generation = 0;
    else if (errno != 0)
        return std::nullopt;
    TokenClaims claims{grant(raw, "sub"), grant(raw, "tid"), grant(raw, "jti"),
                       system_clock::time_point(seconds(exp)), static_cast<int>(generation)};
    // With 12 hours, a token issued at 08:00:00 is refused from 20:00:00 on, that second included.
    if (claims.expiresAt <= system_clock::now() || claims.accountId.empty() ||
        claims.tenantId.empty() || claims.tokenId.empty())
        return std::nullopt;
    return claims;
}

} // namespace brisklane::server::auth
