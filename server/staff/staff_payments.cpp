/*
 * Keeps a ledger of entries for each staff account and works out the balance owed from the rows on
 * each read. Recording and listing share the kEntryTypes table: the first accepts just the names
 * in it, the second takes each entry's sign from it. A new entry is checked and filled in first;
 * the account check, the insert and the activity entry then run in one write transaction.
 */
#include "staff/staff_payments.h"

#include "common/sale_amounts.h"
#include "core/clock.h"
#include "core/json_fields.h"
#include "core/random.h"
#include "core/refusal.h"
#include "core/text.h"
#include "db/database.h"
#include "db/transaction.h"
#include "db/values.h"
#include "staff/payroll_member.h"
#include "staff/staff_member.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <soci/soci.h>

namespace brisklane::server::staff {

namespace {

// Each entry type and what it does to the balance the member owes.
struct EntryType {
    std::string_view name;
    // Factor on the entry's amount: 1 raises what is owed, -1 lowers it and 0 leaves it as it is.
    int balanceSign;
};

constexpr std::array<EntryType, 5> kEntryTypes{{
    {"SALARY", 0},
    {"LOAN", 1},
    {"DEBT", 1},
    {"ADVANCE", 1},
    {"REPAYMENT", -1},
}};

// Null means that the type is unknown. The match is exact, so "loan" is not found.
const EntryType* entryTypeNamed(std::string_view name) {
    const auto it = std::ranges::find(kEntryTypes, name, &EntryType::name);
    return it == kEntryTypes.end() ? nullptr : &*it;
}

struct Payment {
    std::string id, accountId, type;
    double amount = 0;
    db::NullableText note;
    std::string recordedByName, createdAt;

    Json json() const {
        return Json{{"id", id},
                    {"userId", accountId},
                    {"type", type},
                    {"amount", amount},
                    {"note", note.json()},
                    {"recordedByName", recordedByName},
                    {"createdAt", createdAt}};
    }
};

// "Ada: LOAN 5000.00".
std::string entryActivityText(const std::string& memberName, const Payment& p) {
    char amount[48];
    std::snprintf(amount, sizeof amount, "%.2f", p.amount);
    // Clipping the name alone keeps the type and amount whole behind a long name.
    return clipped(memberName, activity::kMetadataBytes) + ": " + p.type + " " + amount;
}

double checkedAmount(const Json& body) {
    const auto it = body.find("amount");
    // Tests the rounded amount: 0.004 is above zero but rounds to 0.00, so it is refused.
    if (it == body.end() || !it->is_number() || !(round2(it->get<double>()) > 0))
        throw badInput("Enter a valid amount.");
    return amountMember(body, "amount", "The amount");
}

} // namespace

Json listStaffPayments(soci::session& sql, const std::string& tenantId,
                       const std::string& accountId) {
    // Called for its refusal alone: the query below filters on account_id only, so this is what
    // keeps out another business's ledger.
    requireStaffMember(sql, tenantId, accountId);
    Payment p;
    // Each fetch overwrites the fields of p bound here, so a row must become JSON before the next
    // fetch. The id settles the order of entries with the same time.
    soci::statement st =
        (sql.prepare << "SELECT id, account_id, type, amount, note, recorded_by_name, created_at "
                        "FROM staff_payments WHERE account_id = :id "
                        "ORDER BY created_at DESC, id DESC",
         soci::use(accountId), soci::into(p.id), soci::into(p.accountId), soci::into(p.type),
         soci::into(p.amount), db::into(p.note), soci::into(p.recordedByName),
         soci::into(p.createdAt));
    st.execute();
    Json payments = Json::array();
    double owed = 0;
    while (st.fetch()) {
        // LOAN 5000, SALARY 2000 and REPAYMENT 1500 give 5000 + 0 - 1500 = 3500. A row whose type
        // is not in the table is listed but leaves the balance alone.
        if (const EntryType* type = entryTypeNamed(p.type))
            owed += type->balanceSign * p.amount;
        payments.push_back(p.json());
    }
    // Rounding drops the tiny errors that adding doubles leaves. The balance is negative when
    // repayments exceed what was taken.
    return Json{{"payments", payments}, {"balanceOwed", round2(owed)}};
}

Json recordStaffPayment(db::Database& db, const activity::Actor& actor, auth::Role actorRole,
                        const Json& body) {
    Payment p;
    p.accountId = requiredText(body, "userId");
    p.type = requiredText(body, "type");
    if (!entryTypeNamed(p.type))
        throw badInput("Choose an entry type: SALARY, LOAN, DEBT, ADVANCE or REPAYMENT.");
    p.amount = checkedAmount(body);
    p.note = db::NullableText(optionalTrimmedText(body, "note"));
    p.id = newId();
    p.recordedByName = actor.name;
    p.createdAt = isoNow();
    // An actor without an account id is stored as empty text, not as null.
    const std::string recordedById = actor.accountId.value_or(std::string());

    db::WriteTransaction tx(db);
    // Comes before the insert, so a refusal leaves nothing written.
    const auth::Account member = payrollMember(*tx, actor, actorRole, p.accountId);
    *tx << "INSERT INTO staff_payments (id, tenant_id, account_id, type, amount, note, "
           "recorded_by_id, recorded_by_name, created_at) VALUES (:id, :t, :account, :type, "
           ":amount, :note, :by, :byName, :now)",
        soci::use(p.id), soci::use(actor.tenantId), soci::use(p.accountId), soci::use(p.type),
        soci::use(p.amount), soci::use(p.note.value, p.note.indicator), soci::use(recordedById),
        soci::use(p.recordedByName), soci::use(p.createdAt);
    activity::appendActivity(*tx, actor, "STAFF_PAYMENT_CREATE", entryActivityText(member.name, p));
    tx.commit();
    return p.json();
}

} // namespace brisklane::server::staff
