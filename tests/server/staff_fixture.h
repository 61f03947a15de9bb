#pragma once

// Helpers for the staff, attendance and ID card tests: the signed-in owner and members made
// through the staff routes.

#include "sales_fixture.h"

namespace brisklane::testing {

struct Owner {
    std::string token;
    std::string id;
};

/// Runs the first-run setup and gives the owner's token and account id.
inline Owner ownerOf(Api& api) {
    const std::string token = setUpAndSignIn(api);
    return {token, api.get("/api/auth/me", token).body["user"]["id"].get<std::string>()};
}

/// A createStaff body with the password "secret2".
inline Json newMember(const std::string& name, const std::string& email,
                      const std::string& role = "FRONT_DESK") {
    return Json{{"name", name}, {"email", email}, {"password", "secret2"}, {"role", role}};
}

/// Creates a member through the staff route and gives the answer's staff object.
inline Json createMember(Api& api, const std::string& token, const Json& body) {
    const auto created = api.post("/api/staff", body, token);
    EXPECT_EQ(created.status, 201) << created.raw;
    return created.body["staff"];
}

} // namespace brisklane::testing
