#pragma once

#include "core_await.h"
#include "state/app_state.h"
#include "state/credential_store.h"
#include "state/preferences_store.h"
#include "support/fake_service.h"

#include <QString>
#include <memory>
#include <string>

namespace brisklane::testing {

/// Scripts the service as set up, signing Ada Obi in with `role`, her business's settings being
/// `settings` (the object the service sends under "settings").
inline void scriptSignIn(FakeService& fake, const std::string& role, const std::string& settings) {
    fake.on("GET", "/api/setup/status", 200, R"({"needsSetup":false})");
    fake.on("POST", "/api/auth/login", 200,
            R"({"token":"t1","user":{"id":"u1","staffCode":"ST-0042","name":"Ada Obi","role":")" +
                role + R"(","email":"ada@example.com","tenantId":"t"}})");
    fake.on("GET", "/api/settings", 200, R"({"settings":)" + settings + "}");
}

/// A till's state against the scripted service, signed in.
inline std::unique_ptr<AppState> signedInState(FakeService& fake) {
    auto state = std::make_unique<AppState>(std::make_shared<MemoryPreferencesStore>(),
                                            std::make_shared<MemoryCredentialStore>(),
                                            QString::fromStdString(fake.baseUrl()));
    awaitTask(state->bootstrap());
    awaitTask(state->login("ada@example.com", "pw"));
    return state;
}

} // namespace brisklane::testing
