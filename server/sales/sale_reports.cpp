/*
 * Turns a business's recorded sales into JSON, without writing to the database. The sales list
 * walks the sales rows newest first, joins each stored receipt with what its row and its returns
 * say now, and appends the text to the caller's string as it goes. The day's report instead runs
 * separate aggregate queries over today's local day, for payments, sales, voids and refunds, and
 * combines their sums. Both select by stored UTC time, with the start included and the end
 * excluded.
 */
#include "common/sale_amounts.h"
#include "db/values.h"
#include "sales/sale_returns.h"
#include "sales/sales.h"

#include <array>
#include <limits>
#include <soci/soci.h>

namespace brisklane::server::sales {

namespace {

// Stored times are ISO texts, so the empty text sorts before every one of them.
constexpr const char* kBeforeAnyTime = "";
// Caps the list only when the caller gives neither day; with one end set, appendSalesListJson
// takes whatever matches.
constexpr int kNewestWithoutDays = 1000;

// The refunds paid on the returns of [start, end), by method.
struct DayRefunds {
    // The three methods are seeded so that one without refunds still shows 0.0; a stored method
    // outside them would get a key of its own.
    Json byMethod{{"CASH", 0.0}, {"CARD", 0.0}, {"TRANSFER", 0.0}};
    double total = 0;
    int count = 0;
};

// Selects by the time of the return, not of the sale, so goods sold last week and brought back
// today count today.
DayRefunds refundsIn(soci::session& sql, const std::string& tenantId, const std::string& start,
                     const std::string& end) {
    std::string method;
    int count = 0;
    double sum = 0;
    soci::statement st =
        (sql.prepare << "SELECT refund_method, COUNT(*), COALESCE(SUM(refund_total), 0.0) FROM "
                        "sale_returns WHERE tenant_id = :t AND created_at >= :start "
                        "AND created_at < :end GROUP BY refund_method",
         soci::use(tenantId), soci::use(start), soci::use(end), soci::into(method),
         soci::into(count), soci::into(sum));
    st.execute();
    DayRefunds refunds;
    while (st.fetch()) {
        refunds.byMethod[method] = round2(sum);
        // The total adds the unrounded sums and is rounded once after the loop, so the rounding of
        // single methods does not pile up in it. CASH 10.10 from two returns and CARD 5.25 from
        // one give 15.35 and a count of 3.
        refunds.total += sum;
        refunds.count += count;
    }
    refunds.total = round2(refunds.total);
    return refunds;
}

// The members of a stored receipt that describe the sale itself (not the business's header).
constexpr std::array kSaleMembers{"id",
                                  "items",
                                  "subtotal",
                                  "discountAmount",
                                  "appliedDiscountRule",
                                  "taxAmount",
                                  "consumptionCharge",
                                  "total",
                                  "paymentMethod",
                                  "amountTendered",
                                  "changeDue",
                                  "transferBank",
                                  "prescriptionRef",
                                  "cashierName",
                                  "deviceId",
                                  "createdAt"};

// Mixes two sources: the receipt text gives what was recorded at the sale, while status, cashier
// and shift come from the row's columns. A null `returns` stands for a sale without returns.
Json saleRecord(const std::string& storedReceipt, const std::string& status,
                const std::string& cashierName, const db::NullableText& staffCode,
                const db::NullableText& shiftId, const ReturnsOfSale* returns) {
    const Json receipt = Json::parse(storedReceipt);
    Json sale = Json::object();
    // A member the receipt lacks is written as null rather than left out, so readers find the same
    // keys in each record.
    for (const char* key : kSaleMembers)
        sale[key] = receipt.value(key, Json());
    // Only a split sale lists the parts it was paid in.
    if (const auto payments = receipt.find("payments"); payments != receipt.end())
        sale["payments"] = *payments;
    // Only the receipt of a sale sent from an offline till says so.
    sale["offline"] = receipt.value("offline", false);
    sale["status"] = status;
    sale["shiftId"] = shiftId.json();
    sale["cashier"] = {{"name", cashierName}, {"staffCode", staffCode.json()}};
    // Without returns the record still carries an empty list and 0.0, so both keys are present
    // either way.
    sale["returns"] = returns ? returns->returns : Json::array();
    sale["refundedTotal"] = returns ? returns->refundedTotal : 0.0;
    return sale;
}

} // namespace

void appendSalesListJson(std::string& out, soci::session& sql, const std::string& tenantId,
                         const std::optional<LocalDay>& from, const std::optional<LocalDay>& to) {
    const std::string start = from ? utcStartOf(*from) : kBeforeAnyTime;
    const std::string end = to ? utcEndOf(*to) : std::string(afterEveryStoredTime);
    // One query serves both cases: LIMIT is always bound, and the largest int stands for no cap.
    const int limit = from || to ? std::numeric_limits<int>::max() : kNewestWithoutDays;
    // Read once for the whole period and looked up by sale id below, which spares a query per
    // sale. The map must outlive the loop, since saleRecord gets pointers into it.
    const auto returns = returnsOfSalesIn(sql, tenantId, start, end);
    std::string id, receipt, status, cashierName;
    db::NullableText staffCode, shiftId;
    soci::statement st =
        (sql.prepare << "SELECT id, receipt, status, cashier_name, cashier_staff_code, shift_id "
                        "FROM sales WHERE tenant_id = :t AND created_at >= :start "
                        "AND created_at < :end ORDER BY created_at DESC LIMIT :limit",
         soci::use(tenantId), soci::use(start), soci::use(end), soci::use(limit), soci::into(id),
         soci::into(receipt), soci::into(status), soci::into(cashierName), db::into(staffCode),
         db::into(shiftId));
    st.execute();
    out += "{\"sales\":[";
    // `first` turns false after the first pass, so the comma goes between records and an empty
    // result gives {"sales":[]}.
    for (bool first = true; st.fetch(); first = false) {
        if (!first)
            out += ',';
        const auto ofSale = returns.find(id);
        // Dumped compactly, with bytes that are not valid UTF-8 replaced; the library's default
        // handler would throw and stop the list at that sale.
        out += saleRecord(receipt, status, cashierName, staffCode, shiftId,
                          ofSale == returns.end() ? nullptr : &ofSale->second)
                   .dump(-1, ' ', false, Json::error_handler_t::replace);
    }
    out += "]}";
}

Json zReport(soci::session& sql, const std::string& tenantId) {
    const LocalDay today = localToday();
    // The local day is turned into UTC bounds once, and the queries below share them so that they
    // cover the same span.
    const std::string start = utcStartOf(today), end = utcEndOf(today);
    std::string method;
    double sum = 0;
    // Each part of a split sale counts under its own method.
    soci::statement st =
        (sql.prepare << "SELECT p.method, COALESCE(SUM(p.amount), 0.0) FROM sale_payments p "
                        "JOIN sales s ON s.id = p.sale_id WHERE s.tenant_id = :t "
                        "AND s.status = 'COMPLETED' AND s.created_at >= :start "
                        "AND s.created_at < :end GROUP BY p.method",
         soci::use(tenantId), soci::use(start), soci::use(end), soci::into(method),
         soci::into(sum));
    st.execute();
    // Seeded like the refunds, so a day without card payments reports CARD as 0.0.
    Json totals{{"CASH", 0.0}, {"CARD", 0.0}, {"TRANSFER", 0.0}};
    while (st.fetch())
        totals[method] = round2(sum);
    double gross = 0;
    int transactions = 0;
    // Counts sales, not payments: one of 30.00 paid 10.00 in cash and 20.00 by card adds to two
    // totals but is one transaction.
    sql << "SELECT COUNT(*), COALESCE(SUM(total), 0.0) FROM sales WHERE tenant_id = :t "
           "AND status = 'COMPLETED' AND created_at >= :start AND created_at < :end",
        soci::use(tenantId), soci::use(start), soci::use(end), soci::into(transactions),
        soci::into(gross);
    int voids = 0;
    // A void counts on the day its sale was made: voiding yesterday's sale today leaves this
    // figure alone.
    sql << "SELECT COUNT(*) FROM sales WHERE tenant_id = :t AND status = 'VOIDED' "
           "AND created_at >= :start AND created_at < :end",
        soci::use(tenantId), soci::use(start), soci::use(end), soci::into(voids);
    Json report{{"grossTotal", round2(gross)},
                {"totals", totals},
                {"transactionCount", transactions},
                {"voidCount", voids}};
    // Refunds count on the day of the return, whichever day the sale was.
    const DayRefunds refunds = refundsIn(sql, tenantId, start, end);
    report["refunds"] = refunds.byMethod;
    report["refundTotal"] = refunds.total;
    report["returnCount"] = refunds.count;
    // Starts from the rounded gross, so the net agrees with the two figures shown: 120.00 less
    // 20.50 gives 99.50. It goes below zero when today's refunds, perhaps for older sales, exceed
    // today's takings.
    report["netTotal"] = round2(report["grossTotal"].get<double>() - refunds.total);
    return report;
}

} // namespace brisklane::server::sales
