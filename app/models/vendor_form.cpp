#include "models/vendor_form.h"

#include "api/json.h"

namespace brisklane {

namespace {

Json textOrNull(const QString& text) {
    return text.isEmpty() ? Json(nullptr) : Json(text.toStdString());
}

} // namespace

std::optional<QString> VendorForm::validationError() const {
    if (name.trimmed().isEmpty())
        return QStringLiteral("Vendor name is required.");
    return std::nullopt;
}

Json VendorForm::createBody() const {
    Json body = Json::object();
    body["name"] = name.trimmed().toStdString();
    body["contactName"] = textOrNull(contactName);
    body["phone"] = textOrNull(phone);
    body["email"] = textOrNull(email);
    body["address"] = textOrNull(address);
    return body;
}

} // namespace brisklane
