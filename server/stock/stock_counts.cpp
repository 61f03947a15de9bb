/*
 * Books a stock count: the body is parsed before the transaction opens, and everything written
 * goes through one write transaction. Inside it the counted products are looked up, each one's
 * stock is read under its row lock and overwritten where the count differs, and then the count
 * record, the movements and the activity entry are added. The order matters, because the movements
 * copy their closing stock from the products rows and so need the updates done first.
 */
#include "stock/stock_counts.h"

#include "common/wire_texts.h"
#include "core/clock.h"
#include "core/json_fields.h"
#include "core/random.h"
#include "db/database.h"
#include "db/transaction.h"
#include "db/values.h"
#include "stock/stock_body.h"
#include "stock/stock_movements.h"

#include <map>
#include <soci/soci.h>

namespace brisklane::server::stock {

namespace {

// Keyed by product id, so each id has one quantity: emplace leaves an entry already there alone,
// and the first of two equal ids would win.
std::map<std::string, double> countedQuantities(const Json& body) {
    std::map<std::string, double> counted;
    for (const auto& item : stockItems(body))
        counted.emplace(item.at("productId").get<std::string>(),
                        requiredNumber(item, "countedQty",
                                       {.label = "The counted quantity", .most = kMaxQuantity}));
    return counted;
}

// "3 products counted, 1 different"
std::string countActivityText(std::size_t products, std::size_t different) {
    return std::to_string(products) + (products == 1 ? " product" : " products") + " counted, " +
           std::to_string(different) + " different";
}

} // namespace

Json recordStockCount(db::Database& db, const activity::Actor& actor, const Json& body) {
    const auto counted = countedQuantities(body);
    const auto note = stockNote(body);
    const std::string id = newId();
    const std::string now = isoNow();

    db::WriteTransaction tx(db);
    soci::session& sql = *tx;
    std::vector<std::string> ids;
    for (const auto& item : counted)
        ids.push_back(item.first);
    const auto products = countedProducts(sql, actor.tenantId, ids);

    LockedStock locked(sql, actor.tenantId);
    std::string productId;
    double quantity = 0;
    // The statement is prepared once and bound to the variables above by reference, so both are
    // set anew before each execute.
    soci::statement set =
        (sql.prepare << "UPDATE products SET stock_qty = :q, updated_at = :now "
                        "WHERE id = :id AND tenant_id = :t",
         soci::use(quantity), soci::use(now), soci::use(productId), soci::use(actor.tenantId));
    Json lines = Json::array();
    std::vector<StockChange> changes;
    for (const auto& product : products) {
        // Reading through LockedStock takes the row's lock, so no other writer can change the
        // stock between this read and the update below.
        const double before = locked.of(product.id).value_or(0);
        const double after = counted.at(product.id);
        // With 5 in stock and 3 counted, the row is set to 3 and a change of -2 is kept. With 5
        // counted, the row and its updated_at stay as they are and no movement is made, yet the
        // answer still lists the product with a change of 0.
        if (after != before) {
            productId = product.id;
            quantity = after;
            set.execute(true);
            changes.push_back({product.id, after - before});
        }
        lines.push_back({{"productId", product.id},
                         {"name", product.name},
                         {"countedQty", after},
                         {"change", after - before},
                         {"stockAfter", after}});
    }
    db::NullableText noteText(note), actorId(actor.accountId);
    sql << "INSERT INTO stock_counts (id, tenant_id, note, actor_id, actor_name, created_at) "
           "VALUES (:id, :t, :note, :actor, :name, :now)",
        soci::use(id), soci::use(actor.tenantId), soci::use(noteText.value, noteText.indicator),
        soci::use(actorId.value, actorId.indicator), soci::use(actor.name), soci::use(now);
    recordMovements(sql, {wire::stockMovements::count, id, actor, now, note}, changes);
    activity::appendActivity(sql, actor, "STOCK_COUNT",
                             countActivityText(products.size(), changes.size()));
    tx.commit();
    return {
        {"count",
         {{"id", id}, {"note", noteText.json()}, {"createdAt", now}, {"items", std::move(lines)}}}};
}

} // namespace brisklane::server::stock
