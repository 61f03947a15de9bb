/*
 * Checks the typed vendor fields and turns them into a JSON body, both going by the trimmed name.
 */
#include "models/vendor_form.h"

#include "api/json.h"
#include "models/body_values.h"

namespace brisklane {

std::optional<QString> VendorForm::validationError() const {
    if (name.trimmed().isEmpty())
        return QStringLiteral("Vendor name is required.");
    return std::nullopt;
}

Json VendorForm::createBody() const {
    Json body = Json::object();
    // The name is not checked here: blanks become an empty string, so validationError() comes
    // first.
    body["name"] = name.trimmed().toStdString();
    body["contactName"] = nonEmptyTextOrNull(contactName);
    body["phone"] = nonEmptyTextOrNull(phone);
    body["email"] = nonEmptyTextOrNull(email);
    body["address"] = nonEmptyTextOrNull(address);
    return body;
}

} // namespace brisklane
