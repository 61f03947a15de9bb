#pragma once

#include "api/json.h"

#include <QString>
#include <QtGlobal>
#include <optional>

namespace brisklane {

/// A sale the service could not confirm, as the till keeps it until the service records it.
/// Never a token or a password: the sender finds the cashier's sign-in in the keyring.
struct QueuedSale {
    qint64 id = 0; // the row, in queueing order
    QString idempotencyKey;
    Json body;         // the sale body as it is sent
    QString cashierId; // the account that made the sale
    QString cashierName;
    QString terminalId;
    QString soldAt; // the till's local time, ISO 8601 with its offset
    enum class State { Waiting, Sent, NeedsAttention } state = State::Waiting;
    std::optional<QString> serviceSaleId; // once sent
    std::optional<QString> problem;       // the service's sentence, while it needs attention
    int attempts = 0;
};

} // namespace brisklane
