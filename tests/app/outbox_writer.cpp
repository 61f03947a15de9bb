// Queues one sale in an outbox file, says "queued", then waits to be killed: the kill -9 test's
// till, stopped between writing a sale and sending it.
// Usage: outbox_writer <outbox file> <idempotency key> <cashier id> <sale body JSON>

#include "api/json.h"
#include "services/outbox/outbox_store.h"

#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fputs("usage: outbox_writer FILE KEY CASHIER_ID BODY\n", stderr);
        return 2;
    }
    brisklane::OutboxStore store(QString::fromLocal8Bit(argv[1]));
    brisklane::QueuedSale sale;
    sale.idempotencyKey = QString::fromLocal8Bit(argv[2]);
    sale.cashierId = QString::fromLocal8Bit(argv[3]);
    sale.cashierName = QStringLiteral("Ada Obi");
    sale.terminalId = QStringLiteral("till-100200");
    sale.soldAt = QStringLiteral("2026-01-02T10:00:00+01:00");
    sale.body = brisklane::Json::parse(argv[4]);
    store.enqueue(sale);
    std::puts("queued");
    std::fflush(stdout);
    for (;;)
        pause();
}
