/*
 * Loads a stored shift and the business details that go with it, and builds the JSON record from
 * them. shiftJson runs no query: its caller brings the row, movements, figures and business, and a
 * ShiftClosing when the shift is being closed. That closing, not the row, decides whether the
 * record reads as open or closed.
 */
#include "shifts/shift_record.h"

#include "common/sale_amounts.h"
#include "common/wire_texts.h"
#include "core/refusal.h"
#include "sales/local_time.h"

#include <soci/soci.h>

namespace brisklane::server::shifts {

namespace {

// A person without a staff code gets an explicit null, so the key is present either way.
Json personJson(const ShiftPerson& person) {
    return Json{{"id", person.id},
                {"name", person.name},
                {"staffCode", person.staffCode ? Json(*person.staffCode) : Json(nullptr)}};
}

Json movementsJson(const std::vector<RecordedMovement>& movements) {
    Json list = Json::array();
    for (const auto& m : movements)
        list.push_back({{"type", m.type},
                        {"amount", m.amount},
                        {"reason", m.reason},
                        {"at", sales::localIsoFromUtc(m.at)},
                        {"by", personJson({m.byId, m.byName, m.byStaffCode.optional()})}});
    return list;
}

} // namespace

// The tenant is part of the condition, so the id of another business's shift gives nullopt, just
// as an unknown one does.
std::optional<ShiftRow> findShift(soci::session& sql, const std::string& tenantId,
                                  const std::string& id) {
    ShiftRow row;
    sql << "SELECT id, terminal_id, opened_by_id, opened_by_name, opened_by_staff_code, "
           "opened_at, opening_float, closed_at, record FROM shifts WHERE id = :id "
           "AND tenant_id = :t",
        soci::use(id), soci::use(tenantId), soci::into(row.id), soci::into(row.terminalId),
        soci::into(row.openedById), soci::into(row.openedByName), db::into(row.openedByStaffCode),
        soci::into(row.openedAt), soci::into(row.openingFloat), db::into(row.closedAt),
        db::into(row.record);
    if (!sql.got_data())
        return std::nullopt;
    return row;
}

// The inner join gives no row when either the tenant or its settings are missing, and both cases
// end in the same refusal.
ShiftBusiness shiftBusinessOf(soci::session& sql, const std::string& tenantId) {
    ShiftBusiness business;
    sql << "SELECT t.name, s.currency_symbol FROM tenants t JOIN settings s "
           "ON s.tenant_id = t.id WHERE t.id = :t",
        soci::use(tenantId), soci::into(business.name), soci::into(business.currencySymbol);
    if (!sql.got_data())
        throw Refusal(RefusalKind::NotFound, "This business has no settings yet.");
    return business;
}

Json shiftJson(const ShiftRow& row, const std::vector<RecordedMovement>& movements,
               const ShiftFigures& figures, const ShiftBusiness& business,
               const std::optional<ShiftClosing>& closing, bool showExpected) {
    // Worked out even when it stays hidden. At the close, 345.25 counted against 350.25 expected
    // gives a difference of -5, so a negative difference means the drawer is short.
    const double expected = expectedCash(row.openingFloat, figures);
    // A closing shows the expected cash whatever showExpected says; without one, showExpected
    // decides alone.
    const bool shown = closing || showExpected;
    // The row handed in at a close was read before the update and has no closing time yet, so the
    // status and the closing members are taken from closing.
    return Json{
        {"id", row.id},
        {"status", closing ? wire::shiftStatuses::closed : wire::shiftStatuses::open},
        {"terminalId", row.terminalId},
        {"openedAt", sales::localIsoFromUtc(row.openedAt)},
        {"closedAt", closing ? Json(sales::localIsoFromUtc(closing->closedAt)) : Json(nullptr)},
        {"openedBy",
         personJson({row.openedById, row.openedByName, row.openedByStaffCode.optional()})},
        {"closedBy", closing ? personJson(closing->closedBy) : Json(nullptr)},
        {"openingFloat", row.openingFloat},
        {"cashIn", figures.cashIn},
        {"cashOut", figures.cashOut},
        {"movements", movementsJson(movements)},
        {"totals", figures.totals},
        {"salesCount", figures.salesCount},
        {"salesTotal", figures.salesTotal},
        {"refunds", figures.refunds},
        {"refundTotal", figures.refundTotal},
        {"returnCount", figures.returnCount},
        {"voidCount", figures.voidCount},
        {"expectedCash", shown ? Json(expected) : Json(nullptr)},
        {"countedCash", closing ? Json(closing->countedCash) : Json(nullptr)},
        {"difference", closing ? Json(round2(closing->countedCash - expected)) : Json(nullptr)},
        {"note", closing && closing->note ? Json(*closing->note) : Json(nullptr)},
        {"businessName", business.name},
        {"currencySymbol", business.currencySymbol}};
}

} // namespace brisklane::server::shifts
