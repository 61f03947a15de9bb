/*
 * Adds up what a shift's drawer and sales did, from the rows the database keeps for it.
 * movementsOf loads the cash movements, and the caller passes that list to figuresOf, which sums
 * cash in and out from it and queries sales, payments and returns itself. expectedCash works on
 * the finished figures without touching the database.
 */
#include "shifts/shift_figures.h"

#include "common/sale_amounts.h"
#include "common/wire_texts.h"

#include <soci/soci.h>

namespace brisklane::server::shifts {

namespace {

// Seeds a zero for the methods of a sale, so an unused one still appears in the record.
// expectedCash reads the cash entry with at(), which throws on a missing key.
Json byMethod() {
    Json methods = Json::object();
    for (const auto method : wire::payments::ofSale)
        methods[std::string(method)] = 0.0;
    return methods;
}

} // namespace

std::vector<RecordedMovement> movementsOf(soci::session& sql, const std::string& shiftId) {
    std::vector<RecordedMovement> movements;
    RecordedMovement row;
    soci::statement st =
        (sql.prepare << "SELECT type, amount, reason, created_at, by_id, by_name, by_staff_code "
                        "FROM shift_movements WHERE shift_id = :s ORDER BY position",
         soci::use(shiftId), soci::into(row.type), soci::into(row.amount), soci::into(row.reason),
         soci::into(row.at), soci::into(row.byId), soci::into(row.byName),
         db::into(row.byStaffCode));
    st.execute();
    while (st.fetch())
        movements.push_back(row);
    return movements;
}

ShiftFigures figuresOf(soci::session& sql, const std::string& shiftId,
                       const std::vector<RecordedMovement>& movements) {
    ShiftFigures f;
    f.totals = byMethod();
    f.refunds = byMethod();
    std::string method;
    double sum = 0;
    int count = 0;
    // Sums payments rather than sales: a sale of 100 paid 60 in cash and 40 otherwise adds 60
    // under cash and 40 under the other method.
    soci::statement taken =
        (sql.prepare << "SELECT p.method, COALESCE(SUM(p.amount), 0.0) FROM sale_payments p "
                        "JOIN sales s ON s.id = p.sale_id WHERE s.shift_id = :s "
                        "AND s.status = 'COMPLETED' GROUP BY p.method",
         soci::use(shiftId), soci::into(method), soci::into(sum));
    taken.execute();
    while (taken.fetch())
        f.totals[method] = round2(sum);
    // Without GROUP BY this gives one row even for a shift with no sales, and COALESCE turns its
    // null sum into 0.
    sql << "SELECT COUNT(*), COALESCE(SUM(total), 0.0) FROM sales WHERE shift_id = :s "
           "AND status = 'COMPLETED'",
        soci::use(shiftId), soci::into(f.salesCount), soci::into(sum);
    f.salesTotal = round2(sum);
    sql << "SELECT COUNT(*) FROM sales WHERE shift_id = :s AND status = 'VOIDED'",
        soci::use(shiftId), soci::into(f.voidCount);
    soci::statement refunded =
        (sql.prepare << "SELECT refund_method, COUNT(*), COALESCE(SUM(refund_total), 0.0) FROM "
                        "sale_returns WHERE shift_id = :s GROUP BY refund_method",
         soci::use(shiftId), soci::into(method), soci::into(count), soci::into(sum));
    refunded.execute();
    double refundTotal = 0;
    while (refunded.fetch()) {
        f.refunds[method] = round2(sum);
        // Adds the unrounded sum, so the total is rounded once, at the end.
        refundTotal += sum;
        f.returnCount += count;
    }
    f.refundTotal = round2(refundTotal);
    // A movement of a type other than in counts as cash out.
    for (const auto& movement : movements)
        (movement.type == wire::cashMovements::in ? f.cashIn : f.cashOut) += movement.amount;
    f.cashIn = round2(f.cashIn);
    f.cashOut = round2(f.cashOut);
    return f;
}

// With a float of 100, cash sales of 250.50, cash refunds of 20, 50 put in and 30.25 taken out,
// the result is 350.25.
double expectedCash(double openingFloat, const ShiftFigures& figures) {
    const auto cash = std::string(wire::payments::cash);
    return round2(openingFloat + figures.totals.at(cash).get<double>() -
                  figures.refunds.at(cash).get<double>() + figures.cashIn - figures.cashOut);
}

} // namespace brisklane::server::shifts
