#pragma once

#include "activity/activity_log.h"
#include "db/fwd.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brisklane::server::stock {

/// Where changes of stock come from: their kind (wire::stockMovements), the record they belong
/// to, who made them and when.
struct MovementOrigin {
    const char* kind = nullptr;
    std::optional<std::string> sourceId;
    activity::Actor actor;
    std::string at; // stored UTC time
    std::optional<std::string> note;
};

/// One product's stock going up (above 0) or down.
struct StockChange {
    std::string productId;
    double change = 0;
};

/// "INSERT INTO stock_movements … SELECT … FROM (changes) c", for changes with the columns
/// tenant_id, product_id, change_qty and stock_after; binds :kind, :source, :note, :actor,
/// :name and :at first, in that order. Each movement's seq: on PostgreSQL from one sequence,
/// taken after the product's row was locked (also by the same statement); on SQLite, whose
/// writer runs alone, the product's last seq plus one.
std::string movementsInsertFrom(soci::session& sql, const std::string& changes);

/// Records one movement per change, each keeping the stock its product has now: call once the
/// products' stock was changed in this transaction, naming each product once. One statement
/// writes up to a few hundred of them, so a sale's movements cost one round trip.
void recordMovements(soci::session& sql, const MovementOrigin& origin,
                     const std::vector<StockChange>& changes);

/// Reads products' stock with their rows locked until the transaction ends, so that a change
/// worked out from it is the change made, whatever other tills sell meanwhile. Prepared once for
/// many products.
class LockedStock {
public:
    LockedStock(soci::session& sql, const std::string& tenantId);
    ~LockedStock();
    LockedStock(const LockedStock&) = delete;
    LockedStock& operator=(const LockedStock&) = delete;

    /// The product's stock; none when the business has no product with this id.
    std::optional<double> of(const std::string& productId);

private:
    struct Statements;
    std::unique_ptr<Statements> m_statements;
};

} // namespace brisklane::server::stock
