#include "db/database_url_password.h"

#include <algorithm>
#include <libpq-fe.h>
#include <memory>
#include <string_view>
#include <vector>

namespace brisklane::server::db {

namespace {

constexpr std::string_view kPasswordMask = "********";

// The password as libpq reads it, percent-decoding and all; none when it cannot read the URL.
std::string decodedPassword(const std::string& url) {
    const std::unique_ptr<PQconninfoOption, decltype(&PQconninfoFree)> options(
        PQconninfoParse(url.c_str(), nullptr), PQconninfoFree);
    for (auto* option = options.get(); option && option->keyword; ++option)
        if (std::string_view(option->keyword) == "password" && option->val)
            return option->val;
    return {};
}

// The password as the URL writes it, where libpq looks for it: after the user name's ":" in
// "scheme://user:password@", whose end is the first "@" before any "/", and as the value of a
// "password" parameter of the query.
std::vector<std::string> writtenPasswords(std::string_view url) {
    std::vector<std::string> found;
    if (const auto scheme = url.find("://"); scheme != std::string_view::npos) {
        const auto rest = url.substr(scheme + 3);
        const auto end = rest.find_first_of("@/");
        if (end != std::string_view::npos && rest[end] == '@') {
            const auto user = rest.substr(0, end);
            if (const auto colon = user.find(':'); colon != std::string_view::npos)
                found.emplace_back(user.substr(colon + 1));
        }
    }
    if (const auto query = url.find('?'); query != std::string_view::npos) {
        constexpr std::string_view key = "password=";
        auto parameters = url.substr(query + 1);
        while (!parameters.empty()) {
            const auto parameter = parameters.substr(0, parameters.find('&'));
            if (parameter.starts_with(key))
                found.emplace_back(parameter.substr(key.size()));
            parameters.remove_prefix(std::min(parameters.size(), parameter.size() + 1));
        }
    }
    return found;
}

void maskPassword(std::string& text, const std::string& secret) {
    if (secret.empty())
        return;
    for (auto at = text.find(secret); at != std::string::npos;
         at = text.find(secret, at + kPasswordMask.size()))
        text.replace(at, secret.size(), kPasswordMask);
}

} // namespace

std::string withoutPassword(std::string text, const std::string& url) {
    auto secrets = writtenPasswords(url);
    secrets.push_back(decodedPassword(url));
    // The longest first, so that a password inside another is not masked piece by piece.
    std::ranges::sort(secrets, std::ranges::greater{}, [](const auto& s) { return s.size(); });
    for (const auto& secret : secrets)
        maskPassword(text, secret);
    return text;
}

} // namespace brisklane::server::db
