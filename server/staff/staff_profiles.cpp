/*
 * Reads and replaces the one HR record that an account may have. An update turns the body into a
 * Profile before it opens a transaction, so bad input is refused early; the account check, the
 * write and the activity entry then share that transaction. Profile serves both directions, as the
 * target of the select and the source of the insert, and its json() shapes both replies. Each
 * value that may be null has an indicator beside it, which decides whether null is stored or sent.
 */
#include "staff/staff_profiles.h"

#include "common/sale_amounts.h"
#include "core/clock.h"
#include "core/json_fields.h"
#include "core/refusal.h"
#include "core/text.h"
#include "db/database.h"
#include "db/transaction.h"
#include "db/values.h"
#include "sales/local_time.h"
#include "staff/payroll_member.h"
#include "staff/staff_member.h"

#include <algorithm>
#include <array>
#include <soci/soci.h>

namespace brisklane::server::staff {

namespace {

constexpr std::array<std::string_view, 3> kFrequencies{"MONTHLY", "WEEKLY", "DAILY"};

struct Profile {
    db::NullableText phone, address, employmentDate;
    double salary = 0;
    // Starts as null, so a salary counts only once one is given or read. A value of 0 with i_ok is
    // a real salary of zero, distinct from none.
    soci::indicator salaryIndicator = soci::i_null;
    db::NullableText salaryFrequency, guarantorName, guarantorPhone, guarantorAddress,
        guarantorRelationship;

    Json json() const {
        return Json{{"phone", phone.json()},
                    {"address", address.json()},
                    {"employmentDate", employmentDate.json()},
                    {"salary", salaryIndicator == soci::i_ok ? Json(salary) : Json(nullptr)},
                    {"salaryFrequency", salaryFrequency.json()},
                    {"guarantorName", guarantorName.json()},
                    {"guarantorPhone", guarantorPhone.json()},
                    {"guarantorAddress", guarantorAddress.json()},
                    {"guarantorRelationship", guarantorRelationship.json()}};
    }
};

// A text member trimmed; absent, null or blank is none.
db::NullableText optionalTrimmed(const Json& body, const char* key) {
    return db::NullableText(optionalTrimmedText(body, key));
}

// "YYYY-MM-DD", alone or followed by a time ("2024-03-05T00:00:00.000").
bool isIsoDate(const std::string& text) {
    // The first ten characters must be a day and the eleventh, if there is one, a T:
    // "2024-03-05T08:30" passes, "2024-03-05 08:30" does not. The time after the T is not parsed
    // here.
    return sales::parseLocalDay(std::string_view(text).substr(0, 10)) &&
           (text.size() == 10 || text[10] == 'T');
}

// Builds a whole record, not a patch: a key left out of the body becomes null and later clears the
// stored value, so a caller has to send the unchanged fields too. The first bad member throws.
Profile checkedProfile(const Json& body) {
    Profile p;
    p.phone = optionalTrimmed(body, "phone");
    p.address = optionalTrimmed(body, "address");
    p.employmentDate = optionalTrimmed(body, "employmentDate");
    if (!p.employmentDate.isNull() && !isIsoDate(p.employmentDate.value))
        throw badInput("The employment date (\"employmentDate\") must be a date such as "
                       "2024-03-05.");
    // Tests whether a number was given, not its size, so a salary of 0 is kept as 0 and not as
    // null. A salary of 1234.567 becomes 1234.57.
    if (const auto salary = optionalNumber(body, "salary", {.label = "The salary"})) {
        p.salary = round2(*salary);
        p.salaryIndicator = soci::i_ok;
    }
    p.salaryFrequency = optionalTrimmed(body, "salaryFrequency");
    // None is allowed; any other text must match exactly, so "monthly" is refused.
    if (!p.salaryFrequency.isNull() &&
        std::ranges::find(kFrequencies, p.salaryFrequency.value) == kFrequencies.end())
        throw badInput("The salary frequency (\"salaryFrequency\") must be MONTHLY, WEEKLY or "
                       "DAILY.");
    p.guarantorName = optionalTrimmed(body, "guarantorName");
    p.guarantorPhone = optionalTrimmed(body, "guarantorPhone");
    p.guarantorAddress = optionalTrimmed(body, "guarantorAddress");
    p.guarantorRelationship = optionalTrimmed(body, "guarantorRelationship");
    return p;
}

} // namespace

Json getStaffProfile(soci::session& sql, const std::string& tenantId,
                     const std::string& accountId) {
    // The select below filters on account_id alone and relies on this check to keep to the
    // business.
    requireStaffMember(sql, tenantId, accountId);
    Profile p;
    sql << "SELECT phone, address, employment_date, salary, salary_frequency, guarantor_name, "
           "guarantor_phone, guarantor_address, guarantor_relationship FROM staff_profiles "
           "WHERE account_id = :id",
        soci::use(accountId), db::into(p.phone), db::into(p.address), db::into(p.employmentDate),
        soci::into(p.salary, p.salaryIndicator), db::into(p.salaryFrequency),
        db::into(p.guarantorName), db::into(p.guarantorPhone), db::into(p.guarantorAddress),
        db::into(p.guarantorRelationship);
    // An account without a saved row gives null as a whole, not an object full of nulls.
    return sql.got_data() ? p.json() : Json(nullptr);
}

Json updateStaffProfile(db::Database& db, const activity::Actor& actor, auth::Role actorRole,
                        const std::string& accountId, const Json& body) {
    Profile p = checkedProfile(body);
    const std::string now = isoNow();

    db::WriteTransaction tx(db);
    // Refuses before anything is written. The statement that follows inserts the first record and
    // overwrites the row on later saves, where "excluded" stands for the new values: saving
    // without a phone sets a stored phone to null. A new column has to be added to both the insert
    // list and the update list, or later saves would leave its old value in place.
    const auth::Account account = payrollMember(*tx, actor, actorRole, accountId);
    *tx << "INSERT INTO staff_profiles (account_id, phone, address, employment_date, salary, "
           "salary_frequency, guarantor_name, guarantor_phone, guarantor_address, "
           "guarantor_relationship, updated_at) VALUES (:id, :phone, :address, :date, :salary, "
           ":frequency, :gname, :gphone, :gaddress, :grelationship, :now) "
           "ON CONFLICT (account_id) DO UPDATE SET phone = excluded.phone, "
           "address = excluded.address, employment_date = excluded.employment_date, "
           "salary = excluded.salary, salary_frequency = excluded.salary_frequency, "
           "guarantor_name = excluded.guarantor_name, guarantor_phone = excluded.guarantor_phone, "
           "guarantor_address = excluded.guarantor_address, "
           "guarantor_relationship = excluded.guarantor_relationship, "
           "updated_at = excluded.updated_at",
        soci::use(account.id), soci::use(p.phone.value, p.phone.indicator),
        soci::use(p.address.value, p.address.indicator),
        soci::use(p.employmentDate.value, p.employmentDate.indicator),
        soci::use(p.salary, p.salaryIndicator),
        soci::use(p.salaryFrequency.value, p.salaryFrequency.indicator),
        soci::use(p.guarantorName.value, p.guarantorName.indicator),
        soci::use(p.guarantorPhone.value, p.guarantorPhone.indicator),
        soci::use(p.guarantorAddress.value, p.guarantorAddress.indicator),
        soci::use(p.guarantorRelationship.value, p.guarantorRelationship.indicator), soci::use(now);
    // The log gets the member's name only, none of the HR details.
    activity::appendActivity(*tx, actor, "STAFF_PROFILE_UPDATE",
                             clipped(account.name, activity::kMetadataBytes));
    tx.commit();
    // p holds the trimmed and rounded values that were bound above, so the reply needs no second
    // read.
    return p.json();
}

} // namespace brisklane::server::staff
