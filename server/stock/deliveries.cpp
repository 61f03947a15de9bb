/*
 * Books goods received: it raises the stock, stores the delivery with its movements and logs the
 * activity in one transaction, so that they take effect together. The body is first parsed into a
 * map keyed by product id. Those ids go through countedProducts, which sets the order in which
 * raiseStock updates the rows, and what raiseStock gathers feeds the movements, the activity text
 * and the reply.
 */
#include "stock/deliveries.h"

#include "catalogue/vendors.h"
#include "common/sale_amounts.h"
#include "common/wire_texts.h"
#include "core/clock.h"
#include "core/json_fields.h"
#include "core/random.h"
#include "core/refusal.h"
#include "core/text.h"
#include "db/database.h"
#include "db/transaction.h"
#include "db/values.h"
#include "stock/stock_body.h"
#include "stock/stock_movements.h"

#include <cstdio>
#include <map>
#include <soci/soci.h>

namespace brisklane::server::stock {

namespace {

struct DeliveredItem {
    double quantity = 0;
    // None leaves the product's cost price as it is, while 0 is a price like any other and
    // replaces it.
    std::optional<double> costPrice;
};

std::map<std::string, DeliveredItem> deliveredItems(const Json& body) {
    std::map<std::string, DeliveredItem> items;
    for (const auto& item : stockItems(body)) {
        DeliveredItem delivered;
        delivered.quantity =
            requiredNumber(item, "quantity", {.label = "The quantity", .most = kMaxQuantity});
        // requiredNumber is passed just an upper limit, so the lower one is checked here: 0.5 is
        // refused, 1 passes.
        if (delivered.quantity < 1)
            throw badInput("Each item's quantity (\"quantity\") must be at least 1.");
        if (const auto cost = optionalNumber(item, "costPrice", {.label = "The cost price"}))
            delivered.costPrice = round2(*cost);
        // Relies on stockItems having refused repeated ids: emplace keeps the first of two equal
        // keys and would silently drop the second quantity.
        items.emplace(item.at("productId").get<std::string>(), delivered);
    }
    return items;
}

// What the delivery added, product by product.
struct RaisedStock {
    Json lines = Json::array();
    std::vector<StockChange> changes;
    double units = 0;
};

// Its own function, so that the statement that reads what it wrote is done before the commit.
RaisedStock raiseStock(soci::session& sql, const std::string& tenantId,
                       const std::vector<CountedProduct>& products,
                       const std::map<std::string, DeliveredItem>& items, const std::string& now) {
    // The statement below is prepared once and bound to these variables, so each pass of the loop
    // sets them before execute and reads the new stock from "after".
    std::string productId;
    double quantity = 0, cost = 0, after = 0;
    soci::indicator costIndicator = soci::i_null;
    // The database does the addition, and RETURNING gives its result: 12 in stock and 40 delivered
    // put 52 in "after". A null :cost makes COALESCE fall back to the row's own cost_price.
    soci::statement raise =
        (sql.prepare << "UPDATE products SET stock_qty = stock_qty + :q, "
                        "cost_price = COALESCE(CAST(:cost AS DOUBLE PRECISION), cost_price), "
                        "updated_at = :now WHERE id = :id AND tenant_id = :t RETURNING stock_qty",
         soci::use(quantity), soci::use(cost, costIndicator), soci::use(now), soci::use(productId),
         soci::use(tenantId), soci::into(after));
    RaisedStock raised;
    for (const auto& product : products) {
        const auto& item = items.at(product.id);
        productId = product.id;
        quantity = item.quantity;
        // The 0 only fills the variable; the indicator set next marks it as null, so it does not
        // become the cost price.
        cost = item.costPrice.value_or(0);
        costIndicator = item.costPrice ? soci::i_ok : soci::i_null;
        raise.execute(true);
        raised.changes.push_back({product.id, item.quantity});
        raised.units += item.quantity;
        raised.lines.push_back(
            {{"productId", product.id},
             {"name", product.name},
             {"quantity", item.quantity},
             {"costPrice", item.costPrice ? Json(*item.costPrice) : Json(nullptr)},
             {"stockAfter", after}});
    }
    return raised;
}

// No vendor gives empty text, which makes deliveryActivityText leave out the "from" part.
std::string deliveryVendorName(soci::session& sql, const std::optional<std::string>& vendorId) {
    std::string name;
    if (vendorId)
        sql << "SELECT name FROM vendors WHERE id = :id", soci::use(*vendorId), soci::into(name);
    return name;
}

// "3 products, 40 units from Acme Supplies"
std::string deliveryActivityText(std::size_t products, double units, const std::string& vendor) {
    char text[96];
    std::snprintf(text, sizeof text, "%zu product%s, %g unit%s", products, products == 1 ? "" : "s",
                  units, units == 1 ? "" : "s");
    // The vendor's name is joined outside the fixed buffer, so only clipped limits its length.
    return clipped(vendor.empty() ? std::string(text) : text + (" from " + vendor),
                   activity::kMetadataBytes);
}

} // namespace

Json receiveDelivery(db::Database& db, const activity::Actor& actor, const Json& body) {
    const auto vendorId = optionalText(body, "vendorId");
    const auto items = deliveredItems(body);
    const auto note = stockNote(body);
    const std::string id = newId();
    // One time is shared by the product rows, the delivery and its movements.
    const std::string now = isoNow();

    db::WriteTransaction tx(db);
    soci::session& sql = *tx;
    // Comes before the first update, as does countedProducts, so a refusal finds no stock changed.
    catalogue::requireVendor(sql, actor.tenantId, vendorId);
    std::vector<std::string> ids;
    for (const auto& item : items)
        ids.push_back(item.first);
    const auto products = countedProducts(sql, actor.tenantId, ids);

    const RaisedStock raised = raiseStock(sql, actor.tenantId, products, items, now);
    db::NullableText vendor(vendorId), noteText(note), actorId(actor.accountId);
    sql << "INSERT INTO stock_deliveries (id, tenant_id, vendor_id, note, actor_id, actor_name, "
           "created_at) VALUES (:id, :t, :vendor, :note, :actor, :name, :now)",
        soci::use(id), soci::use(actor.tenantId), soci::use(vendor.value, vendor.indicator),
        soci::use(noteText.value, noteText.indicator), soci::use(actorId.value, actorId.indicator),
        soci::use(actor.name), soci::use(now);
    // The changes passed are exactly those raiseStock applied. verifyStock compares each product's
    // stock with the sum of its movements, so a change to one without the other would show up
    // there as a mismatch.
    recordMovements(sql, {wire::stockMovements::delivery, id, actor, now, note}, raised.changes);
    activity::appendActivity(
        sql, actor, "STOCK_DELIVERY",
        deliveryActivityText(products.size(), raised.units, deliveryVendorName(sql, vendorId)));
    tx.commit();
    return {{"delivery",
             {{"id", id},
              {"vendorId", vendor.json()},
              {"note", noteText.json()},
              {"createdAt", now},
              {"items", raised.lines}}}};
}

} // namespace brisklane::server::stock
