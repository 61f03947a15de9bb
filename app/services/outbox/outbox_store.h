#pragma once

#include "services/outbox/queued_sale.h"

#include <QHash>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

struct sqlite3;

namespace brisklane {

/// The till's queue of sales that the service has not confirmed yet: an SQLite file of its own
/// (outbox.db in the application-data folder), owner-only, every change on disk before it
/// returns. Entries are never deleted: a sent one keeps the service's sale id. Every failure of
/// the file throws std::runtime_error with a text a person can read. Use it from one thread.
class OutboxStore {
public:
    /// Opens or creates the file and its folder (":memory:" for tests), owner-only (0600) from
    /// its creation; throws std::runtime_error with a readable text when it cannot.
    explicit OutboxStore(const QString& path);
    ~OutboxStore();
    OutboxStore(const OutboxStore&) = delete;
    OutboxStore& operator=(const OutboxStore&) = delete;

    /// Keeps the sale as waiting (its state, sale id, problem and attempts are not read) and
    /// returns once it is on disk. A key queued twice keeps the first entry and gives its id.
    /// A sale without a key, a cashier or an object body throws std::invalid_argument.
    qint64 enqueue(const QueuedSale& sale);
    /// The entry with that id, in whatever state.
    std::optional<QueuedSale> entry(qint64 id) const;
    std::vector<QueuedSale> waiting() const;          // oldest first
    std::vector<QueuedSale> needingAttention() const; // oldest first
    int waitingCount() const;
    int attentionCount() const;
    void markSent(qint64 id, const QString& serviceSaleId);
    void markNeedsAttention(qint64 id, const QString& problem);
    /// Needs attention → waiting; an entry in another state is left as it is.
    void sendAgain(qint64 id);
    void recordAttempt(qint64 id);
    /// How many of each product (by id) the sales not yet recorded by the service hold, waiting
    /// or needing attention (those goods have left the shop too): the sell screen shows stock
    /// less these.
    QHash<QString, double> waitingQuantities() const;
    /// Whether the account still has sales waiting or needing attention.
    bool hasSalesOf(const QString& cashierId) const;

private:
    std::vector<QueuedSale> inState(QueuedSale::State state) const;
    int countIn(QueuedSale::State state) const;

    std::unique_ptr<sqlite3, int (*)(sqlite3*)> m_db;
};

} // namespace brisklane
