/*
 * Writes a finished sale record to the database, either as one large PostgreSQL statement or as a
 * series of portable ones. Both ways share the same insert texts and bind helpers, and Bound holds
 * the derived values that those helpers bind by reference. Values are bound in the order their
 * placeholders stand in the text, so the text and the bind calls must change together. Nothing
 * here begins or commits a transaction; the caller's must enclose the call for the sale to be
 * stored whole or not at all.
 */
#include "sales/sale_writes.h"

#include "db/placeholders.h"
#include "db/prepared_statement.h"

#include <soci/soci.h>

namespace brisklane::server::sales {

namespace {

// The status is a literal, so the 23 columns take 22 bound values, in the order bindSale gives
// them.
constexpr const char* kSaleInsert =
    "INSERT INTO sales (id, tenant_id, cashier_id, cashier_name, cashier_staff_code, device_id, "
    "idempotency_key, subtotal, discount_amount, applied_discount_rule, tax_amount, "
    "consumption_charge, total, payment_method, amount_tendered, change_due, transfer_bank, "
    "prescription_ref, status, receipt, created_at, received_at, shift_id) VALUES (:id, :t, :c, "
    ":cn, :code, :dev, :key, :sub, :disc, :rule, :tax, :charge, :total, :method, :tend, :change, "
    ":bank, :rx, 'COMPLETED', :receipt, :at, :received, :shift)";

// Must match both the column list in linesInsert and the values bindLines binds per line;
// storeEach also divides by it to size its statements.
constexpr std::size_t kLineColumns = 8;

std::string linesInsert(std::size_t count) {
    return "INSERT INTO sale_items (sale_id, position, product_id, name, quantity, unit_price, "
           "cost_price, line_total) VALUES " +
           db::valuesRows(count, kLineColumns, "l");
}

// Callers leave this insert out when there are no payments, as VALUES needs at least one row. The
// 5 is the number of columns, and of values bindPayments binds for each part.
std::string paymentsInsert(std::size_t count) {
    return "INSERT INTO sale_payments (sale_id, position, method, amount, transfer_bank) VALUES " +
           db::valuesRows(count, 5, "p");
}

// The values bound by reference while a statement runs.
struct Bound {
    // The vectors are filled in the constructor and must not grow afterwards: a reallocation would
    // leave the bound references dangling.
    std::vector<int> positions;
    std::vector<long long> quantities;
    std::vector<double> lineTotals;
    std::vector<int> paymentPositions;
    std::vector<db::NullableText> banks;
    std::string kind;
    db::NullableText source, note, actor;

    explicit Bound(const SaleRecord& r)
        : kind(r.movements.kind)
        , source(r.movements.sourceId)
        , note(r.movements.note)
        , actor(r.movements.actor.accountId) {
        for (std::size_t i = 0; i < r.lines->size(); ++i) {
            positions.push_back(static_cast<int>(i));
            quantities.push_back((*r.lines)[i].quantity);
            // The line total is the unit price times the quantity, not rounded here: 2.50 for 3
            // units gives 7.50.
            lineTotals.push_back((*r.unitPrices)[i] * static_cast<double>(quantities.back()));
        }
        for (std::size_t i = 0; i < r.payments.size(); ++i) {
            paymentPositions.push_back(static_cast<int>(i));
            banks.emplace_back(r.payments[i].transferBank);
        }
    }
};

// The tendered amount and the change are stored as NULL unless the caller sets their indicators,
// which start as i_null; a 0 in the value alone does not show.
void bindSale(db::PreparedStatement& st, SaleRecord& r) {
    st, soci::use(r.id), soci::use(r.tenantId), soci::use(r.cashierId), soci::use(r.cashierName),
        soci::use(r.cashierStaffCode), soci::use(r.deviceId.value, r.deviceId.indicator),
        soci::use(r.idempotencyKey.value, r.idempotencyKey.indicator), soci::use(r.subtotal),
        soci::use(r.discountAmount), soci::use(r.appliedRule.value, r.appliedRule.indicator),
        soci::use(r.taxAmount), soci::use(r.consumptionCharge), soci::use(r.total),
        soci::use(r.paymentMethod), soci::use(r.amountTendered, r.tenderedIndicator),
        soci::use(r.changeDue, r.changeIndicator),
        soci::use(r.transferBank.value, r.transferBank.indicator),
        soci::use(r.prescriptionRef.value, r.prescriptionRef.indicator), soci::use(r.receipt),
        soci::use(r.createdAt), soci::use(r.receivedAt.value, r.receivedAt.indicator),
        soci::use(r.shiftId.value, r.shiftId.indicator);
}

// Binds lines `from` up to but not including `from + count`. Lines, products and unit prices are
// parallel lists, so one index reads all three, and positions count through the whole cart even
// when it is split over statements.
void bindLines(db::PreparedStatement& st, const SaleRecord& r, Bound& b, std::size_t from,
               std::size_t count) {
    const auto& lines = *r.lines;
    const auto& products = *r.products;
    for (std::size_t i = from; i < from + count; ++i)
        st, soci::use(r.id), soci::use(b.positions[i]), soci::use(lines[i].productId),
            soci::use(products[i].name), soci::use(b.quantities[i]), soci::use((*r.unitPrices)[i]),
            soci::use(products[i].costPrice), soci::use(b.lineTotals[i]);
}

void bindPayments(db::PreparedStatement& st, const SaleRecord& r, Bound& b) {
    for (std::size_t i = 0; i < r.payments.size(); ++i)
        st, soci::use(r.id), soci::use(b.paymentPositions[i]), soci::use(r.payments[i].method),
            soci::use(r.payments[i].amount), soci::use(b.banks[i].value, b.banks[i].indicator);
}

// These six values belong to the movements insert, so they are bound where that part stands in the
// text, right after the stock update's.
void bindOrigin(db::PreparedStatement& st, const SaleRecord& r, Bound& b) {
    st, soci::use(b.kind), soci::use(b.source.value, b.source.indicator),
        soci::use(b.note.value, b.note.indicator), soci::use(b.actor.value, b.actor.indicator),
        soci::use(r.movements.actor.name), soci::use(r.movements.at);
}

// One statement of PostgreSQL's: each part sees the tables as they were before it, so the
// movements take the stock each update left from its RETURNING.
std::vector<LeftBelowZero> storeBatched(soci::session& sql, SaleRecord& r, Bound& b) {
    // PostgreSQL runs the writing parts of a WITH to completion even when the final SELECT does
    // not read them, so the sale and its lines need no mention there.
    std::string text = "WITH sale AS (" + std::string(kSaleInsert) + "), lines AS (" +
                       linesInsert(r.lines->size()) + ")";
    if (!r.payments.empty())
        text += ", payments AS (" + paymentsInsert(r.payments.size()) + ")";
    if (!r.stockTaken.empty()) {
        // The sorted subquery locks the rows in id order before the update joins them.
        text += ", taken AS (UPDATE products p SET stock_qty = p.stock_qty - c.q FROM (SELECT id "
                "FROM products WHERE tenant_id = :lt AND id IN " +
                db::placeholderList(r.stockTaken.size()) +
                " ORDER BY id FOR UPDATE) l JOIN (VALUES ";
        // Builds the (id, quantity) pairs that the update joins to the locked rows. An id may
        // appear only once: with two pairs for one product, PostgreSQL would apply just one of
        // them.
        for (std::size_t i = 0; i < r.stockTaken.size(); ++i) {
            const std::string n = std::to_string(i);
            text += (i == 0 ? "(:k" : ", (:k") + n + ", CAST(:q" + n + " AS DOUBLE PRECISION))";
        }
        // The movements insert receives these four columns through SELECT *, so their order and
        // names are part of what it relies on. The tenant has a placeholder of its own at each
        // place (:t, :lt, :kt, :ht) and is bound again for each.
        text += ") AS c(id, q) ON c.id = l.id WHERE p.id = l.id AND p.tenant_id = :kt RETURNING "
                "p.tenant_id, p.id AS product_id, -c.q AS change_qty, p.stock_qty AS "
                "stock_after), moves AS (" +
                stock::movementsInsertFrom(sql, "SELECT * FROM taken") + ")";
    }
    if (r.heldSaleId)
        text += ", held AS (DELETE FROM held_sales WHERE id = :h AND tenant_id = :ht)";
    text += ", log AS (" + activity::entriesInsert(r.entries, "a") + ")";
    // Without counted products there is no `taken` to read, so a query of the same two columns and
    // no rows keeps the result shape that the into-binds expect.
    text += r.stockTaken.empty()
                ? " SELECT CAST(NULL AS TEXT), 0.0 WHERE FALSE"
                : " SELECT product_id, stock_after FROM taken WHERE stock_after < 0 ORDER BY "
                  "product_id";

    // The stock's taken quantities are bound positive; the update subtracts them.
    std::vector<double> quantities;
    // A change of -3 becomes 3 here. With 2 in stock the update leaves -1, the movement records
    // -3, and the product comes back as below zero.
    for (const auto& change : r.stockTaken)
        quantities.push_back(-change.change);
    db::PreparedStatement st(sql, text);
    // From here on the binds follow the text: sale, lines, payments, stock, movements, held sale,
    // log. A part left out of the text must be skipped here under the same condition.
    bindSale(st, r);
    bindLines(st, r, b, 0, r.lines->size());
    bindPayments(st, r, b);
    if (!r.stockTaken.empty()) {
        // The stock part takes the tenant, the ids of the IN list, the (id, quantity) pairs, then
        // the tenant again: for two products 1 + 2 + 4 + 1 = 8 values.
        st, soci::use(r.tenantId);
        for (const auto& change : r.stockTaken)
            st, soci::use(change.productId);
        for (std::size_t i = 0; i < r.stockTaken.size(); ++i)
            st, soci::use(r.stockTaken[i].productId), soci::use(quantities[i]);
        st, soci::use(r.tenantId);
        bindOrigin(st, r, b);
    }
    if (r.heldSaleId)
        st, soci::use(*r.heldSaleId), soci::use(r.tenantId);
    activity::bindEntries(st, r.entries);
    LeftBelowZero row;
    st, soci::into(row.productId), soci::into(row.stock);
    std::vector<LeftBelowZero> below;
    // execute() already brings the first row, so the loop stores before it fetches; fetching first
    // would lose that product.
    for (bool found = st.execute(); found; found = st.fetch())
        below.push_back(row);
    return below;
}

// The portable statements: lines in as few statements as the parameters allow, the stock one
// atomic update per product in id order.
void storeEach(soci::session& sql, SaleRecord& r, Bound& b) {
    db::PreparedStatement sale(sql, kSaleInsert);
    bindSale(sale, r);
    sale.execute();

    // Whole lines only, by integer division. If a statement took 100 parameters, that would be 12
    // lines, and a cart of 30 would go in as 12, 12 and 6.
    constexpr std::size_t kLinesPerStatement = db::kParametersPerStatement / kLineColumns;
    for (std::size_t from = 0; from < r.lines->size(); from += kLinesPerStatement) {
        const std::size_t count = std::min(kLinesPerStatement, r.lines->size() - from);
        db::PreparedStatement lines(sql, linesInsert(count));
        bindLines(lines, r, b, from, count);
        lines.execute();
    }
    if (!r.payments.empty()) {
        db::PreparedStatement payments(sql, paymentsInsert(r.payments.size()));
        bindPayments(payments, r, b);
        payments.execute();
    }

    std::string id;
    double quantity = 0;
    db::PreparedStatement update(sql, "UPDATE products SET stock_qty = stock_qty - :q WHERE "
                                      "id = :id AND tenant_id = :t");
    // The statement is prepared once and bound to `quantity` and `id`; the loop changes those
    // variables before each execute, so they must stay alive and in place.
    update, soci::use(quantity), soci::use(id), soci::use(r.tenantId);
    for (const auto& change : r.stockTaken) {
        id = change.productId;
        quantity = -change.change;
        update.execute();
    }
    // Runs after the updates, so any stock it reads is what the sale left.
    stock::recordMovements(sql, r.movements, r.stockTaken);
    if (r.heldSaleId) {
        db::PreparedStatement drop(sql, "DELETE FROM held_sales WHERE id = :id AND tenant_id = :t");
        drop, soci::use(*r.heldSaleId), soci::use(r.tenantId);
        drop.execute();
    }
    db::PreparedStatement log(sql, activity::entriesInsert(r.entries, "a"));
    activity::bindEntries(log, r.entries);
    log.execute();
}

} // namespace

// `batched` may be true only on PostgreSQL, whose writing WITH parts that path uses. Bound is
// built first and lives until the statements have run.
std::vector<LeftBelowZero> storeSale(soci::session& sql, SaleRecord& record, bool batched) {
    Bound bound(record);
    if (batched)
        return storeBatched(sql, record, bound);
    storeEach(sql, record, bound);
    // Empty here means not determined, not that no product fell below zero.
    return {};
}

} // namespace brisklane::server::sales
