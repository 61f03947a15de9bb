#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace brisklane {

/// When a sign-in token stops working, as it says itself (its "exp"), read without checking its
/// signature: the till only decides whether a kept sign-in is still worth using while the service
/// cannot say; the service always checks. None for a text that is not such a token.
std::optional<QDateTime> tokenExpiry(const QString& token);

} // namespace brisklane
