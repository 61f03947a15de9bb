/*
 * Parks carts for later, lists them and discards them. A held sale stores product ids and
 * quantities but no prices, so each total shown is an estimate worked out again from the current
 * product rows and tax rate. Holding and listing both fill a HeldSale with its lines and pass it
 * to heldJson, which gives callers the same shape either way. Holding and discarding each run in
 * one write transaction that also carries their activity entry, while listing only reads.
 */
#include "sales/held_sales.h"

#include "common/sale_amounts.h"
#include "core/clock.h"
#include "core/random.h"
#include "core/refusal.h"
#include "db/database.h"
#include "db/transaction.h"
#include "db/values.h"
#include "sales/amount_limit.h"
#include "sales/local_time.h"

#include <map>
#include <soci/soci.h>

namespace brisklane::server::sales {

namespace {

// A held line with what the catalogue says of its product today (nothing once it is deleted).
struct HeldLine {
    std::string productId;
    long long quantity = 0;
    db::NullableText name;
    double sellingPrice = 0;
    double stockQty = 0;
    int unlimitedStock = 0;

    // A null name marks a product that the listing's join did not find. Stock counts only as above
    // zero and is not compared with the quantity: a line of 5 with 1 left is available, and a line
    // with 0 left is available only if its stock is unlimited.
    bool available() const { return !name.isNull() && (unlimitedStock != 0 || stockQty > 0); }
};

struct HeldSale {
    std::string id;
    db::NullableText label;
    std::string createdByName;
    double discountAmount = 0;
    double consumptionCharge = 0;
    std::string paymentMethod;
    db::NullableText transferBank;
    // Kept in UTC as stored; heldJson turns it into local time for the answer.
    std::string createdAt;
    std::vector<HeldLine> lines;
};

double taxRateOf(soci::session& sql, const std::string& tenantId) {
    // Stays 0 when the business has no settings row, since the query then leaves it untouched.
    double rate = 0;
    sql << "SELECT tax_rate FROM settings WHERE tenant_id = :t", soci::use(tenantId),
        soci::into(rate);
    return rate;
}

// What the held cart comes to at today's prices, counting only the lines still for sale.
SaleAmounts estimatedAmounts(const HeldSale& held, double taxRate) {
    double subtotal = 0;
    // With 2 at 3.50 in stock and 1 at 10.00 sold out, the subtotal is 7.00, not 17.00.
    for (const auto& line : held.lines)
        if (line.available())
            subtotal += line.sellingPrice * static_cast<double>(line.quantity);
    return computeSaleAmounts(subtotal, held.discountAmount, taxRate, held.consumptionCharge);
}

// Lines no longer for sale stay in the list, flagged as not available, although they add nothing
// to the estimated total. A deleted product appears with an empty name.
Json heldJson(const HeldSale& held, double taxRate) {
    Json items = Json::array();
    for (const auto& line : held.lines)
        items.push_back({{"productId", line.productId},
                         {"name", line.name.isNull() ? std::string() : line.name.value},
                         {"quantity", line.quantity},
                         {"available", line.available()}});
    const auto amounts = estimatedAmounts(held, taxRate);
    return Json{{"id", held.id},
                {"label", held.label.json()},
                {"items", std::move(items)},
                {"createdByName", held.createdByName},
                {"estimatedTotal", amounts.total},
                {"discountAmount", held.discountAmount},
                {"consumptionCharge", held.consumptionCharge},
                {"paymentMethod", held.paymentMethod},
                {"transferBank", held.transferBank.json()},
                {"createdAt", localIsoFromUtc(held.createdAt)}};
}

// The cart's lines with their products; a product missing from the business is refused.
std::vector<HeldLine> readHeldLines(soci::session& sql, const std::string& tenantId,
                                    const std::vector<CartLine>& cart) {
    std::string id;
    HeldLine row;
    // Prepared once and bound by reference to id and row, so both must outlive it. Each execution
    // reads the id set just before and overwrites the product fields of row.
    soci::statement st =
        (sql.prepare << "SELECT name, selling_price, stock_qty, unlimited_stock FROM products "
                        "WHERE id = :id AND tenant_id = :t",
         soci::use(id), soci::use(tenantId), db::into(row.name), soci::into(row.sellingPrice),
         soci::into(row.stockQty), soci::into(row.unlimitedStock));
    std::vector<HeldLine> lines;
    lines.reserve(cart.size());
    for (const auto& line : cart) {
        id = line.productId;
        // False means no row matched, which covers a product of another business too. holdSale
        // calls this before its first insert, so a refusal here leaves nothing written.
        if (!st.execute(true))
            throw badInput("A product in the cart is no longer in the catalogue. Remove it and "
                           "try again.");
        row.productId = line.productId;
        row.quantity = line.quantity;
        // Pushes a copy, because the next execution reuses row.
        lines.push_back(row);
    }
    return lines;
}

} // namespace

Json holdSale(db::Database& db, const activity::Actor& actor, const HoldBody& body) {
    const auto& cart = body.cart;
    HeldSale held;
    held.id = newId();
    held.label = db::NullableText(body.label);
    held.createdByName = actor.name;
    held.discountAmount = cart.discountAmount;
    held.consumptionCharge = cart.consumptionCharge;
    held.paymentMethod = cart.paymentMethod;
    held.transferBank = db::NullableText(cart.transferBank);
    held.createdAt = isoNow();
    // An actor without an account id is stored as an empty string rather than NULL.
    const std::string createdBy = actor.accountId.value_or(std::string());

    db::WriteTransaction tx(db);
    soci::session* sql = &*tx;
    held.lines = readHeldLines(*sql, actor.tenantId, cart.items);
    const double taxRate = taxRateOf(*sql, actor.tenantId);
    // A cart that could never be charged is not kept either.
    requireRecordable(estimatedAmounts(held, taxRate));
    *sql << "INSERT INTO held_sales (id, tenant_id, label, created_by_id, created_by_name, "
            "discount_amount, consumption_charge, payment_method, transfer_bank, created_at) "
            "VALUES (:id, :t, :label, :by, :byName, :disc, :charge, :method, :bank, :at)",
        soci::use(held.id), soci::use(actor.tenantId),
        soci::use(held.label.value, held.label.indicator), soci::use(createdBy),
        soci::use(held.createdByName), soci::use(held.discountAmount),
        soci::use(held.consumptionCharge), soci::use(held.paymentMethod),
        soci::use(held.transferBank.value, held.transferBank.indicator), soci::use(held.createdAt);
    // Numbers the lines from 0 in cart order; listHeldSales sorts by it to give them back in that
    // order.
    int position = 0;
    std::string productId;
    long long quantity = 0;
    // Bound to the three variables above, which the loop must set before each execution.
    soci::statement addLine =
        (sql->prepare << "INSERT INTO held_sale_items (held_sale_id, position, product_id, "
                         "quantity) VALUES (:h, :p, :pid, :q)",
         soci::use(held.id), soci::use(position), soci::use(productId), soci::use(quantity));
    for (const auto& line : held.lines) {
        productId = line.productId;
        quantity = line.quantity;
        addLine.execute(true);
        ++position;
    }
    // Without a label the entry counts lines, not units: one line of 5 reads "1 item(s)".
    activity::appendActivity(
        *sql, actor, "HELD_SALE_CREATE",
        held.label.optional().value_or(std::to_string(held.lines.size()) + " item(s)"));
    tx.commit();
    return heldJson(held, taxRate);
}

Json listHeldSales(soci::session& sql, const std::string& tenantId) {
    std::vector<HeldSale> held;
    // Maps a sale's id to its index in held. An index stays valid while the vector grows, where a
    // pointer to an element might not.
    std::map<std::string, std::size_t> byId;
    {
        HeldSale row;
        soci::statement st =
            (sql.prepare << "SELECT id, label, created_by_name, discount_amount, "
                            "consumption_charge, payment_method, transfer_bank, created_at "
                            "FROM held_sales WHERE tenant_id = :t ORDER BY created_at DESC",
             soci::use(tenantId), soci::into(row.id), db::into(row.label),
             soci::into(row.createdByName), soci::into(row.discountAmount),
             soci::into(row.consumptionCharge), soci::into(row.paymentMethod),
             db::into(row.transferBank), soci::into(row.createdAt));
        st.execute();
        while (st.fetch()) {
            byId[row.id] = held.size();
            held.push_back(row);
        }
    }
    // Every held line in one query, with its product as the catalogue has it now.
    std::string heldId;
    HeldLine line;
    // The left join yields NULL for these when the product is gone, and SOCI throws on a NULL
    // fetched without an indicator, so each has its own.
    double price = 0, stock = 0;
    int unlimited = 0;
    soci::indicator priceInd = soci::i_ok, stockInd = soci::i_ok, unlimitedInd = soci::i_ok;
    soci::statement st =
        (sql.prepare << "SELECT i.held_sale_id, i.product_id, i.quantity, p.name, "
                        "p.selling_price, p.stock_qty, p.unlimited_stock FROM held_sale_items i "
                        "JOIN held_sales h ON h.id = i.held_sale_id LEFT JOIN products p "
                        "ON p.id = i.product_id AND p.tenant_id = h.tenant_id "
                        "WHERE h.tenant_id = :t ORDER BY i.held_sale_id, i.position",
         soci::use(tenantId), soci::into(heldId), soci::into(line.productId),
         soci::into(line.quantity), db::into(line.name), soci::into(price, priceInd),
         soci::into(stock, stockInd), soci::into(unlimited, unlimitedInd));
    st.execute();
    while (st.fetch()) {
        // A line whose sale the first query did not return is skipped, as can happen when a sale
        // is held between the two queries.
        const auto it = byId.find(heldId);
        if (it == byId.end())
            continue;
        // The bound variables are shared by all rows, so a NULL must be turned into 0 here or a
        // deleted product could show the previous row's price or stock.
        line.sellingPrice = priceInd == soci::i_ok ? price : 0;
        line.stockQty = stockInd == soci::i_ok ? stock : 0;
        line.unlimitedStock = unlimitedInd == soci::i_ok ? unlimited : 0;
        held[it->second].lines.push_back(line);
    }
    const double taxRate = taxRateOf(sql, tenantId);
    Json list = Json::array();
    // Follows held, so the newest sale comes first even though the lines were read in order of
    // sale id.
    for (const auto& h : held)
        list.push_back(heldJson(h, taxRate));
    return list;
}

void discardHeldSale(db::Database& db, const activity::Actor& actor, const std::string& id) {
    db::WriteTransaction tx(db);
    soci::session* sql = &*tx;
    // Read before the delete, as the log entry needs it once the row is gone.
    db::NullableText label;
    *sql << "SELECT label FROM held_sales WHERE id = :id AND tenant_id = :t", soci::use(id),
        soci::use(actor.tenantId), db::into(label);
    // No row means the id is unknown, already discarded or another business's. This check is what
    // lets the delete below go by id alone.
    if (!sql->got_data())
        throw Refusal(RefusalKind::NotFound, "That held sale no longer exists.");
    *sql << "DELETE FROM held_sales WHERE id = :id", soci::use(id);
    activity::appendActivity(*sql, actor, "HELD_SALE_DISCARD", label.optional());
    tx.commit();
}

} // namespace brisklane::server::sales
