/*
 * Compares what the tills recorded with what the database holds after a run. One session serves
 * three passes, over sale keys, receipts and stock, and each adds its counts to the same
 * CheckResult. The passes only read, so they don't depend on each other's order.
 */
#include "campaign_checks.h"

#include "db/database.h"

#include <set>
#include <soci/soci.h>
#include <string>

namespace brisklane::faults {

namespace {

// A numeric column as a double, whatever type the engine gives an expression.
double number(const soci::row& row, std::size_t column) {
    switch (row.get_properties(column).get_data_type()) {
    case soci::dt_integer:
        return row.get<int>(column);
    case soci::dt_long_long:
        return static_cast<double>(row.get<long long>(column));
    case soci::dt_unsigned_long_long:
        return static_cast<double>(row.get<unsigned long long>(column));
    case soci::dt_string:
        // Some engines hand a numeric back as text, so "12.50" is parsed to 12.5; text that
        // doesn't start with a number throws.
        return std::stod(row.get<std::string>(column));
    default:
        return row.get<double>(column);
    }
}

// Each key's sales in the database, and which keys the tills never sent.
void countSalesByKey(soci::session& sql, const std::set<std::string>& askedKeys,
                     CheckResult& result) {
    const soci::rowset<soci::row> rows =
        sql.prepare << "SELECT idempotency_key, COUNT(*) FROM sales GROUP BY idempotency_key";
    for (const soci::row& row : rows) {
        // Sales without a key form one group whose key is NULL, and reading that as a string would
        // throw.
        const std::string key =
            row.get_indicator(0) == soci::i_null ? std::string() : row.get<std::string>(0);
        const auto count = static_cast<long>(number(row, 1));
        result.salesInDatabase += count;
        // The first sale of a key is the expected one: three sales with one key add 2, a single
        // sale adds 0.
        result.duplicates += count - 1;
        if (!askedKeys.contains(key))
            result.unasked += count;
    }
}

void checkReceipts(soci::session& sql, const TillRecords& tills, CheckResult& result) {
    const std::set<std::string> voided(tills.voidedIds.begin(), tills.voidedIds.end());
    for (const std::string& id : tills.receiptIds) {
        std::string status;
        // Starts as null and stays so when no row matches, which is how a missing sale is told
        // from a stored one.
        soci::indicator found = soci::i_null;
        sql << "SELECT status FROM sales WHERE id = :id", soci::use(id), soci::into(status, found);
        if (found == soci::i_null) {
            ++result.lost;
            continue;
        }
        // Counts a mismatch in both directions: voided at the till but not in the database, or the
        // reverse.
        if ((status == "VOIDED") != voided.contains(id))
            ++result.wrongStatus;
    }
}

// Each product's stock against its start less the quantities of its sales that stand.
void checkStock(soci::session& sql, double startStock, CheckResult& result) {
    const soci::rowset<soci::row> rows =
        sql.prepare << "SELECT p.id, p.stock_qty, (SELECT COALESCE(SUM(i.quantity), 0) FROM "
                       "sale_items i JOIN sales s ON s.id = i.sale_id WHERE i.product_id = p.id "
                       "AND s.status <> 'VOIDED') FROM products p";
    for (const soci::row& row : rows) {
        // With a start of 100 and 3 sold in sales that stand, the stock must be exactly 97. All
        // products share one start value.
        if (number(row, 1) != startStock - number(row, 2))
            ++result.stockMismatches;
    }
}

} // namespace

CheckResult checkDatabase(const std::string& url, const TillRecords& tills, double startStock) {
    const auto sql = server::db::openSession(url);
    CheckResult result;
    std::set<std::string> askedKeys;
    for (const AskedSale& sale : tills.asked)
        askedKeys.insert(sale.key);
    countSalesByKey(*sql, askedKeys, result);
    checkReceipts(*sql, tills, result);
    checkStock(*sql, startStock, result);
    if (url.starts_with("file:"))
        *sql << "PRAGMA integrity_check", soci::into(result.integrity);
    return result;
}

} // namespace brisklane::faults
