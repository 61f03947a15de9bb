/*
 * Reads what a sale needs before it is written: an earlier receipt under the same key, the cart's
 * products, and the context of settings, discount rules, day's takings, shift and log head.
 * lockCart runs first, either as one PostgreSQL statement that also reads the context or as
 * separate portable reads. readSaleContext then hands out the context found in the cart, or reads
 * it if the cart has none yet. lockCountedStock serves only the separate reads on PostgreSQL, so
 * it must be given the same `batched` as lockCart.
 */
#include "sales/sale_reads.h"

#include "activity/activity_chain.h"
#include "catalogue/discounts.h"
#include "core/json.h"
#include "core/refusal.h"
#include "db/engine.h"
#include "db/placeholders.h"
#include "db/prepared_statement.h"
#include "db/transaction.h"
#include "shifts/till_shift.h"

#include <map>
#include <set>
#include <soci/soci.h>

namespace brisklane::server::sales {

namespace {

// Each product id adds a placeholder to the batched statement, so this bounds its size; a longer
// cart goes through the separate reads.
constexpr std::size_t kBatchedLines = 100;

// The shift of the sale as a scalar subquery, its parameters bound by lookupShift().
std::string shiftSubquery(const std::optional<ShiftLookup>& shift) {
    // The column stays in the select list as a typed null, so the order of the outputs is the same
    // with and without a shift.
    if (!shift)
        return "CAST(NULL AS TEXT)";
    // Without a time, the shift open now is meant. With one, the bounds are half-open: a shift
    // opened at 08:00 and closed at 16:00 holds a sale at 08:00 but not one at 16:00.
    if (!shift->openAt)
        return "(SELECT id FROM shifts WHERE tenant_id = :st AND terminal_id = :sd AND closed_at "
               "IS NULL LIMIT 1)";
    // Stored times of one form compare as texts.
    return "(SELECT id FROM shifts WHERE tenant_id = :st AND terminal_id = :sd AND opened_at <= "
           ":sa AND (closed_at IS NULL OR closed_at > :sb) ORDER BY opened_at DESC LIMIT 1)";
}

} // namespace

bool batchedOnPostgresql(soci::session& sql, std::size_t cartLines) {
    return db::engineOf(sql) == db::Engine::Postgresql && cartLines <= kBatchedLines;
}

// Keys are looked up per cashier, so the same key used by two cashiers names two sales. None means
// that no sale has been recorded under it.
std::optional<std::string> storedReceipt(soci::session& sql, const std::string& cashierId,
                                         const std::string& key) {
    std::string receipt;
    db::PreparedStatement st(
        sql, "SELECT receipt FROM sales WHERE cashier_id = :c AND idempotency_key = :k");
    st, soci::use(cashierId), soci::use(key), soci::into(receipt);
    return st.execute() ? std::optional<std::string>(receipt) : std::nullopt;
}

namespace {

// The same in the portable statements, one read each.
LockedCart lockCartEach(soci::session& sql, const std::string& tenantId,
                        const std::optional<std::string>& terminalId, const std::string& cashierId,
                        const std::optional<std::string>& key, const std::vector<CartLine>& lines) {
    // The till's turn is taken before the receipt is read, so a repeated request that waited for
    // the first one finds its receipt.
    if (terminalId)
        shifts::serializeTill(sql, tenantId, *terminalId);
    LockedCart cart{key ? storedReceipt(sql, cashierId, *key) : std::nullopt, {}, {}, false};
    // A sale already recorded is answered from its receipt, so its products are not read.
    if (cart.storedReceipt)
        return cart;
    cart.found = findCartProducts(sql, tenantId, lines);
    return cart;
}

SaleContext readSaleContextEach(soci::session& sql, const std::string& tenantId,
                                const std::string& cashierId, const std::string& dayStart,
                                const std::string& dayEnd,
                                const std::optional<ShiftLookup>& shift) {
    SaleContext context;
    Business& b = context.business;
    db::PreparedStatement st(
        sql, "SELECT t.name, s.tax_rate, s.currency_symbol, s.company_phone, s.company_email, "
             "s.company_website, s.return_policy, s.require_shift, "
             "s.max_cashier_discount_percent FROM tenants t JOIN settings s "
             "ON s.tenant_id = t.id WHERE t.id = :t");
    st, soci::use(tenantId), soci::into(b.name), soci::into(b.taxRate),
        soci::into(b.currencySymbol), db::into(b.phone), db::into(b.email), db::into(b.website),
        db::into(b.returnPolicy), soci::into(b.requireShift),
        soci::into(b.maxCashierDiscountPercent);
    // The inner join gives no row when either the business or its settings are missing.
    if (!st.execute())
        throw Refusal(RefusalKind::NotFound, "This business has no settings yet.");
    context.rules = catalogue::activeDiscountRules(sql, tenantId);
    // Account ids are unique across businesses, and the index covers the whole query.
    db::PreparedStatement total(
        sql, "SELECT COALESCE(SUM(total), 0.0) FROM sales WHERE cashier_id = :c "
             "AND created_at >= :start AND created_at < :end AND status = 'COMPLETED'");
    // The sum always gives one row, 0.0 when there are no sales, so the result of execute() needs
    // no check.
    total, soci::use(cashierId), soci::use(dayStart), soci::use(dayEnd),
        soci::into(context.dayTotal);
    total.execute();
    if (shift)
        context.shiftId =
            shift->openAt ? shifts::shiftOpenAt(sql, tenantId, shift->terminalId, *shift->openAt)
                          : shifts::shiftOpenOn(sql, tenantId, shift->terminalId);
    context.logHead = activity::chainHead(sql);
    return context;
}

} // namespace

LockedCart lockCart(soci::session& sql, bool batched, const std::string& tenantId,
                    const std::optional<std::string>& terminalId, const std::string& cashierId,
                    const std::optional<std::string>& key, const std::vector<CartLine>& lines,
                    const ContextQuery& query) {
    // The separate reads leave `query` unused; readSaleContext gets it again for them.
    if (!batched)
        return lockCartEach(sql, tenantId, terminalId, cashierId, key, lines);
    const auto ids = cartProductIds(lines);
    // The till's turn, as every writer of the till takes it, comes with the row the rest is read
    // from: the stored answer, the day's takings and the shift are read after it. The cart's rows
    // are locked by the write.
    const std::string text =
        "SELECT (SELECT receipt FROM sales WHERE cashier_id = :c AND idempotency_key = :k), "
        "(SELECT json_agg(json_build_array(p.id, p.name, p.selling_price, p.cost_price, "
        "p.stock_qty, p.unlimited_stock, p.prescription_only)) FROM (SELECT id, name, "
        "selling_price, cost_price, stock_qty, unlimited_stock, prescription_only FROM products "
        "WHERE tenant_id = :t AND id IN " +
        db::placeholderList(ids.size()) +
        ") p), b.name, b.tax_rate, b.currency_symbol, b.company_phone, b.company_email, "
        "b.company_website, b.return_policy, b.require_shift, b.max_cashier_discount_percent, "
        "(SELECT json_agg(json_build_array(name, min_amount, discount_type, discount_value) "
        "ORDER BY min_amount, created_at) FROM discount_rules WHERE tenant_id = :rt AND active = "
        "1), (SELECT COALESCE(SUM(total), 0.0) FROM sales WHERE cashier_id = :c2 AND created_at "
        ">= :start AND created_at < :end AND status = 'COMPLETED'), " +
        shiftSubquery(query.shift) +
        " FROM (SELECT 1) one LEFT JOIN (SELECT t.name, s.tax_rate, s.currency_symbol, "
        "s.company_phone, s.company_email, s.company_website, s.return_policy, s.require_shift, "
        "s.max_cashier_discount_percent FROM tenants t JOIN settings s ON s.tenant_id = t.id "
        "WHERE t.id = :t2) b ON TRUE" +
        (terminalId ? std::string(" CROSS JOIN (SELECT ") + db::kSerializeChecksLock + ") till"
                    : "");
    // A missing key is bound as null, and a comparison with null matches no row, so the receipt
    // then comes back null.
    db::NullableText idempotencyKey(key), receipt, products, name, rules, shiftId;
    // Kept in a variable because soci::use binds a reference, which must still be valid when the
    // statement is executed.
    const std::string till = terminalId ? shifts::tillTurnName(tenantId, *terminalId) : "";
    SaleContext context;
    Business& b = context.business;
    double tax = 0, maxPercent = 0;
    int require = 0;
    // Without a settings row these columns are null, and SOCI throws when a null is fetched with
    // no indicator to take it.
    soci::indicator taxInd = soci::i_ok, requireInd = soci::i_ok, maxInd = soci::i_ok,
                    currencyInd = soci::i_ok;
    db::PreparedStatement st(sql, text);
    // Parameters are bound in the order of their placeholders in the text: receipt, products,
    // rules, takings, shift, business, till. A change to the text needs the same change here and
    // in the outputs below.
    st, soci::use(cashierId), soci::use(idempotencyKey.value, idempotencyKey.indicator),
        soci::use(tenantId);
    for (const auto& id : ids)
        st, soci::use(id);
    st, soci::use(tenantId), soci::use(cashierId), soci::use(query.dayStart),
        soci::use(query.dayEnd);
    if (query.shift) {
        st, soci::use(tenantId), soci::use(query.shift->terminalId);
        // Bound twice, once for the opening bound and once for the closing bound of
        // shiftSubquery().
        if (query.shift->openAt)
            st, soci::use(*query.shift->openAt), soci::use(*query.shift->openAt);
    }
    st, soci::use(tenantId);
    if (terminalId)
        st, soci::use(till);
    st, db::into(receipt), db::into(products), db::into(name), soci::into(tax, taxInd),
        soci::into(b.currencySymbol, currencyInd), db::into(b.phone), db::into(b.email),
        db::into(b.website), db::into(b.returnPolicy), soci::into(require, requireInd),
        soci::into(maxPercent, maxInd), db::into(rules), soci::into(context.dayTotal),
        db::into(shiftId);
    // The LEFT JOIN from a one-row base keeps the row even when the business has no settings, so a
    // stored receipt is not lost with them.
    st.execute();

    // Marked as read although the context is still none: readSaleContext takes that pair to mean
    // that the settings are missing, and does not query again.
    LockedCart cart{receipt.optional(), {}, std::nullopt, true};
    // json_agg over no rows gives null, not an empty array. The indexes follow json_build_array in
    // the statement, with the id at 0 and the prescription mark at 6; a product that was not found
    // gets no entry.
    if (!products.isNull())
        for (const auto& row : Json::parse(products.value))
            cart.found.emplace(row[0].get<std::string>(),
                               CartProduct{row[1].get<std::string>(), row[2].get<double>(),
                                           row[3].get<double>(), row[4].get<double>(),
                                           row[5].get<int>(), row[6].get<int>(), true});
    // The name stands for the whole settings row. The refusal is left to readSaleContext, so a
    // caller can still answer a repeated sale from its receipt.
    if (name.isNull())
        return cart;
    b.name = name.value;
    b.taxRate = tax;
    b.requireShift = require;
    b.maxCashierDiscountPercent = maxPercent;
    if (!rules.isNull())
        context.rules = catalogue::discountRulesFrom(Json::parse(rules.value));
    context.shiftId = shiftId.optional();
    context.logHead = activity::chainHead(sql);
    cart.context = std::move(context);
    return cart;
}

// After a batched lockCart, `tenantId` and `query` are not looked at here: the context is the one
// read for the arguments given to lockCart.
SaleContext readSaleContext(soci::session& sql, const LockedCart& cart, const std::string& tenantId,
                            const ContextQuery& query) {
    if (!cart.contextRead)
        return readSaleContextEach(sql, tenantId, query.cashierId, query.dayStart, query.dayEnd,
                                   query.shift);
    if (!cart.context)
        throw Refusal(RefusalKind::NotFound, "This business has no settings yet.");
    return *cart.context;
}

// Expects products[i] to belong to lines[i], and overwrites the stock in place with the amount
// read under the row lock.
void lockCountedStock(soci::session& sql, bool batched, const std::string& tenantId,
                      const std::vector<CartLine>& lines, std::vector<CartProduct>& products) {
    if (batched || db::engineOf(sql) != db::Engine::Postgresql)
        return;
    // The set folds a product on several lines into one placeholder. Together with ORDER BY id in
    // the statement, rows are locked in one order, so carts holding A, B and B, A do not each wait
    // for the other.
    std::set<std::string> ids;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (products[i].inCatalogue && products[i].unlimitedStock == 0)
            ids.insert(lines[i].productId);
    if (ids.empty())
        return;
    db::PreparedStatement st(sql, "SELECT id, stock_qty FROM products WHERE tenant_id = :t AND "
                                  "id IN " +
                                      db::placeholderList(ids.size()) + " ORDER BY id FOR UPDATE");
    st, soci::use(tenantId);
    for (const auto& id : ids)
        st, soci::use(id);
    std::string id;
    double stock = 0;
    st, soci::into(id), soci::into(stock);
    std::map<std::string, double> locked;
    // execute() brings the first row and each fetch() the next, both into the same two variables,
    // so every row is copied before the next one arrives.
    for (bool found = st.execute(); found; found = st.fetch())
        locked[id] = stock;
    // The earlier read took no lock: if it saw 5 and another sale took 2 before the lock was
    // gained, the locked read gives 3. Lines with the same product all get the same amount, the
    // stock before this cart.
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (const auto it = locked.find(lines[i].productId); it != locked.end())
            products[i].stockQty = it->second;
}

} // namespace brisklane::server::sales
