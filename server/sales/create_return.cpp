/*
 * Records the return of goods from a sale. createReturn runs recordReturn, which in one write
 * transaction works out the units still with the customer, takes the returned ones off the sale's
 * lines, computes and splits the refund, and stores the return, its lines, the stock put back and
 * the log entry. Returns of one sale are serialized before anything is read, because both the
 * units left and the refund depend on earlier returns. A repeated idempotency key gets the stored
 * answer instead of a second return. A refusal leaves before the commit at the end.
 */
#include "common/refund_amounts.h"
#include "common/wire_texts.h"
#include "core/clock.h"
#include "core/random.h"
#include "core/refusal.h"
#include "db/database.h"
#include "db/transaction.h"
#include "db/values.h"
#include "sales/activity_text.h"
#include "sales/local_time.h"
#include "sales/sale_returns.h"
#include "shifts/till_shift.h"
#include "stock/stock_movements.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <soci/soci.h>

namespace brisklane::server::sales {

namespace {

// One line of the sale, with how many of its units are still with the customer.
struct SoldLine {
    std::string productId;
    std::string name;
    long long quantity = 0;
    double unitPrice = 0;
    double costPrice = 0;
    // Starts at quantity and only falls: takeUnits lowers it, first for earlier returns and then
    // for this one.
    long long out = 0;
};

// One line of the return as it is recorded: units of one sale line.
struct ReturnedLine {
    // Points into recordReturn's vector of sold lines, which must outlive this line and must not
    // grow while it is in use.
    const SoldLine* sold = nullptr;
    long long quantity = 0;
    bool restock = false;
    double refund = 0;
};

std::optional<Json> storedReturnAnswer(soci::session& sql, const std::string& cashierId,
                                       const std::string& key) {
    std::string record;
    // The key counts per cashier: the same key sent by another cashier finds nothing here.
    sql << "SELECT record FROM sale_returns WHERE cashier_id = :c AND idempotency_key = :k",
        soci::use(cashierId), soci::use(key), soci::into(record);
    if (!sql.got_data())
        return std::nullopt;
    // The stored record is wrapped just as recordReturn wraps a new one, so a repeat gets an
    // answer of the same shape.
    return Json{{"return", Json::parse(record)}};
}

// The receipt the sale was recorded with, which heads the slip of each of its returns.
Json saleReceiptOf(soci::session& sql, const std::string& saleId) {
    std::string receipt;
    sql << "SELECT receipt FROM sales WHERE id = :id", soci::use(saleId), soci::into(receipt);
    return sql.got_data() ? Json::parse(receipt) : Json(nullptr);
}

// A return recorded before under the key, with its sale's receipt.
CreatedReturn replayed(soci::session& sql, Json stored) {
    // Read first, because the next line moves the stored answer away.
    Json receipt = saleReceiptOf(sql, stored.at("return").value("saleId", std::string()));
    return {std::move(stored), true, std::move(receipt)};
}

// The sale's recorded amounts and what its earlier returns refunded; an unknown or voided sale
// is refused.
RefundBasis refundBasisOf(soci::session& sql, const std::string& tenantId,
                          const std::string& saleId) {
    RefundBasis basis;
    std::string status;
    sql << "SELECT status, subtotal, total, consumption_charge FROM sales WHERE id = :id "
           "AND tenant_id = :t",
        soci::use(saleId), soci::use(tenantId), soci::into(status), soci::into(basis.subtotal),
        soci::into(basis.total), soci::into(basis.consumptionCharge);
    if (!sql.got_data())
        throw Refusal(RefusalKind::NotFound, "That sale does not exist.");
    if (status == wire::saleStatuses::voided)
        throw Refusal(RefusalKind::Conflict, "This sale was voided; it cannot take returns.");
    // SUM over no rows is NULL; COALESCE makes it 0 for the sale's first return.
    sql << "SELECT COALESCE(SUM(refund_total), 0.0) FROM sale_returns WHERE sale_id = :s",
        soci::use(saleId), soci::into(basis.refundedBefore);
    return basis;
}

// Takes up to `count` units of the product off the lines still out, in line order, and gives
// the part taken from each line.
std::vector<std::pair<const SoldLine*, long long>>
takeUnits(std::vector<SoldLine>& lines, const std::string& productId, long long count) {
    std::vector<std::pair<const SoldLine*, long long>> parts;
    // With 2 and 3 units of the product out on two lines, a count of 4 takes 2 and 2 and leaves 0
    // and 1. A count beyond what is out is cut short without an error, so requireReturnable has to
    // run before a new return's units are taken.
    for (auto& line : lines) {
        if (count == 0)
            break;
        if (line.productId != productId || line.out == 0)
            continue;
        const long long taken = std::min(count, line.out);
        line.out -= taken;
        count -= taken;
        parts.emplace_back(&line, taken);
    }
    return parts;
}

// The sale's lines in their order, less what earlier returns brought back: a product's returned
// units come off its lines in line order, as a return takes them.
std::vector<SoldLine> soldLinesOf(soci::session& sql, const std::string& saleId) {
    std::vector<SoldLine> lines;
    // The statement writes each fetched line into this one buffer, so it is copied into the vector
    // before the next fetch.
    SoldLine row;
    soci::statement sold =
        (sql.prepare << "SELECT product_id, name, quantity, unit_price, cost_price FROM "
                        "sale_items WHERE sale_id = :s ORDER BY position",
         soci::use(saleId), soci::into(row.productId), soci::into(row.name),
         soci::into(row.quantity), soci::into(row.unitPrice), soci::into(row.costPrice));
    sold.execute();
    while (sold.fetch()) {
        row.out = row.quantity;
        lines.push_back(row);
    }
    std::string productId;
    long long returned = 0;
    soci::statement back =
        (sql.prepare << "SELECT i.product_id, SUM(i.quantity) FROM sale_return_items i "
                        "JOIN sale_returns r ON r.id = i.return_id WHERE r.sale_id = :s "
                        "GROUP BY i.product_id",
         soci::use(saleId), soci::into(productId), soci::into(returned));
    back.execute();
    // Only the lowering of each line's out count matters here, so the parts are dropped. Summing
    // per product is enough: units come off in line order however many returns they were spread
    // over.
    while (back.fetch())
        takeUnits(lines, productId, returned);
    return lines;
}

// Refuses a product the sale did not sell and more units of one than are still out.
void requireReturnable(const std::vector<SoldLine>& lines, const std::vector<ReturnLine>& items) {
    // Adds up the entries of each product first, so that entries cannot pass one by one: with 3
    // units out, two entries of 2 make 4 and are refused. A product may have several entries, for
    // instance one restocked and one not.
    std::map<std::string, long long> asked;
    for (const auto& item : items)
        asked[item.productId] += item.quantity;
    for (const auto& item : items) {
        const auto sold = std::find_if(lines.begin(), lines.end(), [&](const SoldLine& line) {
            return line.productId == item.productId;
        });
        if (sold == lines.end())
            throw badInput("A product in this return is not on the sale.");
        long long out = 0;
        for (const auto& line : lines)
            if (line.productId == item.productId)
                out += line.out;
        if (asked[item.productId] > out)
            throw Refusal(RefusalKind::Conflict, "You can return at most " + std::to_string(out) +
                                                     " of “" + sold->name + "”.");
    }
}

// Puts the restocked units back, one atomic update per product in product order, the order
// sales take stock in; products with unlimited stock keep theirs as it is. Gives the changes
// made.
std::vector<stock::StockChange> putBackRestocked(soci::session& sql, const std::string& tenantId,
                                                 const std::vector<ReturnedLine>& lines) {
    // The map both merges a product's lines into one update and sorts the updates by product id.
    // Updating in another order than sales do could let two transactions wait for each other's
    // rows.
    std::map<std::string, double> back;
    for (const auto& line : lines)
        if (line.restock)
            back[line.sold->productId] += static_cast<double>(line.quantity);
    std::string productId;
    double quantity = 0;
    soci::statement giveBack =
        (sql.prepare << "UPDATE products SET stock_qty = stock_qty + :q WHERE id = :id "
                        "AND tenant_id = :t AND unlimited_stock = 0",
         soci::use(quantity), soci::use(productId), soci::use(tenantId));
    std::vector<stock::StockChange> changes;
    for (const auto& [id, units] : back) {
        productId = id;
        quantity = units;
        // The statement is bound to the two variables above, so each execution sends the values
        // just assigned.
        giveBack.execute(true);
        // No row changes when the product has unlimited stock or is no longer in the products
        // table; then no change is reported and no stock movement recorded for it.
        if (giveBack.get_affected_rows() == 1)
            changes.push_back({id, units});
    }
    return changes;
}

void storeReturnLines(soci::session& sql, const std::string& returnId,
                      const std::vector<ReturnedLine>& lines) {
    int position = 0, restocked = 0;
    std::string productId, name;
    long long quantity = 0;
    double unitPrice = 0, costPrice = 0, refund = 0;
    soci::statement addLine =
        (sql.prepare << "INSERT INTO sale_return_items (return_id, position, product_id, name, "
                        "quantity, unit_price, cost_price, refund, restock) VALUES (:r, :p, "
                        ":pid, :n, :q, :u, :c, :refund, :restock)",
         soci::use(returnId), soci::use(position), soci::use(productId), soci::use(name),
         soci::use(quantity), soci::use(unitPrice), soci::use(costPrice), soci::use(refund),
         soci::use(restocked));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Positions start at 0 and follow the order of the answer's items. The locals assigned
        // here are the ones the prepared insert is bound to, so each has to be set before execute.
        position = static_cast<int>(i);
        productId = lines[i].sold->productId;
        name = lines[i].sold->name;
        quantity = lines[i].quantity;
        unitPrice = lines[i].sold->unitPrice;
        costPrice = lines[i].sold->costPrice;
        refund = lines[i].refund;
        restocked = lines[i].restock ? 1 : 0;
        addLine.execute(true);
    }
}

CreatedReturn recordReturn(db::Database& db, const Cashier& cashier, const std::string& saleId,
                           const ReturnBody& body, const std::optional<std::string>& key) {
    const auto& actor = cashier.actor;
    const std::string cashierId = actor.accountId.value_or(std::string());

    db::WriteTransaction tx(db);
    soci::session& sql = *tx;
    // Must come before the look-up and the reads below. Otherwise two returns of this sale could
    // both see the same units as still out and refund them twice.
    serializeSaleReturns(sql, saleId);
    // Comes before the checks on units: a repeated request finds its units already returned and
    // would otherwise be refused instead of getting its first answer.
    if (auto stored = key ? storedReturnAnswer(sql, cashierId, *key) : std::nullopt)
        return replayed(sql, std::move(*stored));

    const RefundBasis basis = refundBasisOf(sql, actor.tenantId, saleId);
    std::vector<SoldLine> sold = soldLinesOf(sql, saleId);
    requireReturnable(sold, body.items);

    std::vector<ReturnedLine> lines;
    // All entries draw on the same sold lines, so a second entry for a product goes on where the
    // first stopped. One entry may become several returned lines when its units come from several
    // sale lines, each with its own price.
    for (const auto& item : body.items)
        for (const auto& [line, quantity] : takeUnits(sold, item.productId, item.quantity))
            lines.push_back({line, quantity, item.restock});
    // Looked at only after this return's units are taken. It is true when nothing of the whole
    // sale is left out, earlier returns included: a sale of 3 units with 1 returned before is
    // completed by returning 2.
    const bool returnsTheRest =
        std::all_of(sold.begin(), sold.end(), [](const SoldLine& line) { return line.out == 0; });
    std::vector<double> goodsValues, quantities;
    double goodsValue = 0;
    for (const auto& line : lines) {
        const double quantity = static_cast<double>(line.quantity);
        // Uses the unit price recorded on the sale line, not the product's price today: 2 units
        // sold at 12.50 count as 25.00.
        goodsValues.push_back(line.sold->unitPrice * quantity);
        quantities.push_back(quantity);
        goodsValue += goodsValues.back();
    }
    const double refundTotal = computeRefund(basis, goodsValue, returnsTheRest);
    // goodsValues, quantities, refunds and lines share one index, so none may be reordered or
    // filtered between here and the loop below.
    const auto refunds = splitRefund(refundTotal, goodsValues, quantities);
    for (std::size_t i = 0; i < lines.size(); ++i)
        lines[i].refund = refunds[i];

    // The return belongs to the shift open on its till, whose drawer pays a cash refund.
    std::optional<std::string> shiftId;
    // Without a terminal there is no till to serialize, and the return is stored with no shift.
    // With one, the till is serialized before its open shift is looked up, so the two calls must
    // keep this order.
    if (actor.terminalId) {
        shifts::serializeTill(sql, actor.tenantId, *actor.terminalId);
        shiftId = shifts::shiftOpenOn(sql, actor.tenantId, *actor.terminalId);
    }

    const std::string returnId = newId();
    // One instant serves both times: isoTime's form goes into the row and the stock movements,
    // localIsoTime's into the record the till gets.
    const auto now = std::chrono::system_clock::now();
    const std::string createdAt = isoTime(now);
    Json items = Json::array();
    for (const auto& line : lines)
        items.push_back({{"productId", line.sold->productId},
                         {"name", line.sold->name},
                         {"quantity", line.quantity},
                         {"unitPrice", line.sold->unitPrice},
                         {"refund", line.refund},
                         {"restock", line.restock}});
    // This object is both the answer and the text stored in the record column, from which a repeat
    // is answered. A member added here is therefore missing from the answers to repeats of returns
    // stored earlier.
    Json record{{"id", returnId},
                {"saleId", saleId},
                {"items", std::move(items)},
                {"refundTotal", refundTotal},
                {"refundMethod", body.refundMethod},
                {"reason", body.reason},
                {"note", body.note ? Json(*body.note) : Json(nullptr)},
                {"createdAt", localIsoTime(std::chrono::system_clock::to_time_t(now))},
                {"cashier", {{"name", actor.name}, {"staffCode", cashier.staffCode}}},
                {"shiftId", shiftId ? Json(*shiftId) : Json(nullptr)}};
    // Bytes that are not valid UTF-8, say in a note, are replaced in the stored text; the default
    // handler would throw and lose the return.
    const std::string recordText = record.dump(-1, ' ', false, Json::error_handler_t::replace);

    // These are named locals because soci::use binds by reference: value and indicator must live
    // until the insert has run.
    db::NullableText device(actor.terminalId);
    db::NullableText idempotencyKey(key);
    db::NullableText note(body.note);
    db::NullableText shift(shiftId);
    sql << "INSERT INTO sale_returns (id, tenant_id, sale_id, cashier_id, cashier_name, "
           "cashier_staff_code, device_id, idempotency_key, reason, note, refund_method, "
           "refund_total, record, created_at, shift_id) VALUES (:id, :t, :s, :c, :cn, :code, "
           ":dev, :key, :reason, :note, :method, :refund, :record, :at, :shift)",
        soci::use(returnId), soci::use(actor.tenantId), soci::use(saleId), soci::use(cashierId),
        soci::use(actor.name), soci::use(cashier.staffCode),
        soci::use(device.value, device.indicator),
        soci::use(idempotencyKey.value, idempotencyKey.indicator), soci::use(body.reason),
        soci::use(note.value, note.indicator), soci::use(body.refundMethod), soci::use(refundTotal),
        soci::use(recordText), soci::use(createdAt), soci::use(shift.value, shift.indicator);
    // The lines carry the return's id, so the return's own row is inserted first.
    storeReturnLines(sql, returnId, lines);
    // putBackRestocked runs as an argument, so the stock is already updated when the movements are
    // written, and only the changes actually made are recorded.
    stock::recordMovements(
        sql, {wire::stockMovements::returned, returnId, actor, createdAt, std::nullopt},
        putBackRestocked(sql, actor.tenantId, lines));
    activity::appendActivity(
        sql, actor, "SALE_RETURN",
        returnActivityText(saleId, refundTotal, body.refundMethod, body.reason));
    // Read through the transaction's session, so it comes before the commit. The false below marks
    // a return made now, where replayed gives true.
    Json saleReceipt = saleReceiptOf(sql, saleId);
    tx.commit();
    return {Json{{"return", std::move(record)}}, false, std::move(saleReceipt)};
}

} // namespace

void serializeSaleReturns(soci::session& sql, const std::string& saleId) {
    // The sale id is part of the key, so returns of different sales are not serialized against
    // each other. That is why one idempotency key used for two sales can still race, which
    // createReturn handles.
    db::serializeChecks(sql, "sale-returns", saleId);
}

CreatedReturn createReturn(db::Database& db, const Cashier& cashier, const std::string& saleId,
                           const ReturnBody& body,
                           const std::optional<std::string>& idempotencyKey) {
    try {
        return recordReturn(db, cashier, saleId, body, idempotencyKey);
    } catch (const soci::soci_error&) {
        // Two returns with one key, of two sales, that raced past the look-up: the UNIQUE
        // constraint let only one in, and the other answers with it.
        if (idempotencyKey) {
            // recordReturn's transaction has ended by the time its exception arrives here, so the
            // look-up takes a session of its own.
            auto sql = db.lease();
            if (auto stored = storedReturnAnswer(
                    *sql, cashier.actor.accountId.value_or(std::string()), *idempotencyKey))
                return replayed(*sql, std::move(*stored));
        }
        // Any database error arrives here, not just the broken constraint. Without a key, or with
        // no return stored under it, the original error goes on to the caller.
        throw;
    }
}

} // namespace brisklane::server::sales
