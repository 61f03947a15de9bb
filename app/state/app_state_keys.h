#pragma once

// What AppState keeps between runs, by name, for the files that make it up.

#include "api/json.h"

#include <QString>

namespace brisklane::keys {

// Preferences
inline const QString terminalId = QStringLiteral("corvel_terminal_id");
inline const QString themeOverride = QStringLiteral("corvel_theme_override");
inline const QString lastUser = QStringLiteral("brisklane_signed_in_user");
// The keyring
inline const QString token = QStringLiteral("corvel_token");
// The answers kept for selling offline
inline const QString settingsAnswer = QStringLiteral("settings");
inline const QString receiptHeader = QStringLiteral("receipt-header");

} // namespace brisklane::keys

namespace brisklane {

/// The member of an answer object, or null when it is missing.
inline Json memberOf(const Json& answer, const char* key) {
    const auto found = answer.find(key);
    return found != answer.end() ? *found : Json();
}

} // namespace brisklane
