/*
 * Converts a staff member's HR record into form inputs and the inputs back into a save body.
 * Absent texts turn into empty inputs, and blank inputs turn into null again on saving. There is
 * no validation step: a salary that cannot be read is sent as null, not reported.
 */
#include "models/staff_profile_form.h"

#include "api/json.h"
#include "components/whole_number.h"
#include "models/body_values.h"
#include "models/decimal_text.h"
#include "models/iso_date.h"
#include "models/stated_date_time.h"

namespace brisklane {

namespace {

// Takes the day as written, without converting zones: "2024-03-05T23:30:00.000Z" gives 5 March
// even where the local clock already shows 6 March. Both absent and unreadable text give none.
std::optional<QDate> dateOf(const std::optional<QString>& text) {
    const auto moment = text ? statedDateTime(*text) : std::nullopt;
    return moment ? std::optional(moment->date()) : std::nullopt;
}

} // namespace

StaffProfileForm StaffProfileForm::fromProfile(const StaffProfile& profile) {
    return StaffProfileForm{
        .phone = profile.phone.value_or(QString()),
        .address = profile.address.value_or(QString()),
        .salary = profile.salary ? wholeNumberText(*profile.salary) : QString(),
        .salaryFrequency = profile.salaryFrequency.value_or(QStringLiteral("MONTHLY")),
        .employmentDate = dateOf(profile.employmentDate),
        .guarantorName = profile.guarantorName.value_or(QString()),
        .guarantorPhone = profile.guarantorPhone.value_or(QString()),
        .guarantorAddress = profile.guarantorAddress.value_or(QString()),
        .guarantorRelationship = profile.guarantorRelationship.value_or(QString()),
    };
}

Json StaffProfileForm::saveBody() const {
    Json body = Json::object();
    body["phone"] = trimmedOrNull(phone);
    body["address"] = trimmedOrNull(address);
    const std::optional<double> amount = parseDecimal(salary);
    // Null keeps "no salary entered" apart from a salary of 0. Both branches are wrapped in Json
    // because the two results of the conditional need a common type.
    body["salary"] = amount ? Json(*amount) : Json(nullptr);
    body["salaryFrequency"] = salaryFrequency.toStdString();
    // The text names no zone, so the picked day is sent as it stands and dateOf reads the same day
    // back from it.
    body["employmentDate"] =
        employmentDate
            ? Json((isoDate(employmentDate) + QStringLiteral("T00:00:00.000")).toStdString())
            : Json(nullptr);
    body["guarantorName"] = trimmedOrNull(guarantorName);
    body["guarantorPhone"] = trimmedOrNull(guarantorPhone);
    body["guarantorAddress"] = trimmedOrNull(guarantorAddress);
    body["guarantorRelationship"] = trimmedOrNull(guarantorRelationship);
    return body;
}

} // namespace brisklane
