#include "common/sale_amounts.h"
#include "db/values.h"
#include "sales/sales.h"

#include <array>
#include <limits>
#include <soci/soci.h>

namespace brisklane::server::sales {

namespace {

// Stored times are ISO texts, so the empty text sorts before every one of them.
constexpr const char* kBeforeAnyTime = "";
constexpr int kNewestWithoutDays = 1000;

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

Json saleRecord(const std::string& storedReceipt, const std::string& status,
                const std::string& cashierName, const db::NullableText& staffCode) {
    const Json receipt = Json::parse(storedReceipt);
    Json sale = Json::object();
    for (const char* key : kSaleMembers)
        sale[key] = receipt.value(key, Json());
    // Only the receipt of a sale sent from an offline till says so.
    sale["offline"] = receipt.value("offline", false);
    sale["status"] = status;
    sale["cashier"] = {{"name", cashierName}, {"staffCode", staffCode.json()}};
    return sale;
}

} // namespace

void appendSalesListJson(std::string& out, soci::session& sql, const std::string& tenantId,
                         const std::optional<LocalDay>& from, const std::optional<LocalDay>& to) {
    const std::string start = from ? utcStartOf(*from) : kBeforeAnyTime;
    const std::string end = to ? utcEndOf(*to) : std::string(afterEveryStoredTime);
    const int limit = from || to ? std::numeric_limits<int>::max() : kNewestWithoutDays;
    std::string receipt, status, cashierName;
    db::NullableText staffCode;
    soci::statement st =
        (sql.prepare << "SELECT receipt, status, cashier_name, cashier_staff_code FROM sales "
                        "WHERE tenant_id = :t AND created_at >= :start AND created_at < :end "
                        "ORDER BY created_at DESC LIMIT :limit",
         soci::use(tenantId), soci::use(start), soci::use(end), soci::use(limit),
         soci::into(receipt), soci::into(status), soci::into(cashierName), db::into(staffCode));
    st.execute();
    out += "{\"sales\":[";
    for (bool first = true; st.fetch(); first = false) {
        if (!first)
            out += ',';
        out += saleRecord(receipt, status, cashierName, staffCode)
                   .dump(-1, ' ', false, Json::error_handler_t::replace);
    }
    out += "]}";
}

Json zReport(soci::session& sql, const std::string& tenantId) {
    const LocalDay today = localToday();
    const std::string start = utcStartOf(today), end = utcEndOf(today);
    std::string method;
    int count = 0;
    double sum = 0;
    soci::statement st =
        (sql.prepare << "SELECT payment_method, COUNT(*), COALESCE(SUM(total), 0.0) FROM sales "
                        "WHERE tenant_id = :t AND status = 'COMPLETED' AND created_at >= :start "
                        "AND created_at < :end GROUP BY payment_method",
         soci::use(tenantId), soci::use(start), soci::use(end), soci::into(method),
         soci::into(count), soci::into(sum));
    st.execute();
    Json totals{{"CASH", 0.0}, {"CARD", 0.0}, {"TRANSFER", 0.0}};
    double gross = 0;
    int transactions = 0;
    while (st.fetch()) {
        totals[method] = round2(sum);
        gross += sum;
        transactions += count;
    }
    int voids = 0;
    sql << "SELECT COUNT(*) FROM sales WHERE tenant_id = :t AND status = 'VOIDED' "
           "AND created_at >= :start AND created_at < :end",
        soci::use(tenantId), soci::use(start), soci::use(end), soci::into(voids);
    return Json{{"grossTotal", round2(gross)},
                {"totals", totals},
                {"transactionCount", transactions},
                {"voidCount", voids}};
}

} // namespace brisklane::server::sales
