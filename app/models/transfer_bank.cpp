/*
 * Offers the bank choices, settles which bank name a transfer records, and writes that name into a
 * request body.
 */
#include "models/transfer_bank.h"

#include "api/json.h"
#include "common/wire_texts.h"

namespace brisklane {

const QStringList& bankList() {
    static const QStringList banks{
        QStringLiteral("Access Bank"),
        QStringLiteral("GTBank"),
        QStringLiteral("Zenith Bank"),
        QStringLiteral("First Bank"),
        QStringLiteral("UBA"),
        QStringLiteral("Fidelity Bank"),
        QStringLiteral("Union Bank"),
        QStringLiteral("Sterling Bank"),
        QStringLiteral("Wema Bank"),
        QStringLiteral("Polaris Bank"),
        QStringLiteral("Stanbic IBTC"),
        QStringLiteral("Ecobank"),
        QStringLiteral("FCMB"),
        QStringLiteral("Keystone Bank"),
        QStringLiteral("Unity Bank"),
        QStringLiteral("Providus Bank"),
        QStringLiteral("Kuda"),
        QStringLiteral("Opay"),
        QStringLiteral("Moniepoint"),
        QStringLiteral("PalmPay"),
        otherBank,
    };
    return banks;
}

std::optional<QString> resolveBank(const std::optional<QString>& chosen, const QString& typedName) {
    // An unset choice never equals otherBank, so it falls through and is returned unset. With
    // "Other" chosen, "  Acme Bank " becomes "Acme Bank", while blanks alone become an empty
    // string, which is still a set value.
    if (chosen == otherBank)
        return typedName.trimmed();
    return chosen;
}

void putTransferBank(Json& body, const std::optional<QString>& paymentMethod,
                     const std::optional<QString>& bank) {
    // An unset payment method compares unequal, so it adds nothing. The isEmpty() test drops the
    // empty name resolveBank gives for blanks.
    if (paymentMethod == QLatin1String(wire::payments::transfer) && bank && !bank->isEmpty())
        body["transferBank"] = bank->toStdString();
}

} // namespace brisklane
