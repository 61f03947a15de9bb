#pragma once

#include "api/json_fwd.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace brisklane {

/// The bank list's last entry: the bank's name is then typed by hand.
inline const QString otherBank = QStringLiteral("Other");

/// The 21 banks a transfer can name, "Other" last.
const QStringList& bankList();

/// The bank a transfer records: the typed name without surrounding blanks for "Other", else the
/// chosen bank (or none).
std::optional<QString> resolveBank(const std::optional<QString>& chosen, const QString& typedName);

/// Adds "transferBank" to a request body, only for a transfer that names a bank.
void putTransferBank(Json& body, const std::optional<QString>& paymentMethod,
                     const std::optional<QString>& bank);

} // namespace brisklane
