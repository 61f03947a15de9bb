/*
 * Checks the typed printer form and turns it into the body to send; only the name is checked, so a
 * bad port does not stop a save.
 */
#include "models/printer_form.h"

#include "api/json.h"

namespace brisklane {

namespace {

// " 9100 " gives 9100; an empty text or "91x0" gives null.
Json wholeNumberOrNull(const QString& text) {
    bool ok = false;
    const qlonglong value = text.trimmed().toLongLong(&ok);
    return ok ? Json(value) : Json(nullptr);
}

} // namespace

std::optional<QString> PrinterForm::validationError() const {
    if (name.trimmed().isEmpty())
        return QStringLiteral("Give the printer a name, e.g. \"Front counter\".");
    return std::nullopt;
}

Json PrinterForm::createBody() const {
    // The type alone decides which fields count: a host typed before switching to USB is sent as
    // null.
    const bool isNetwork = type == PrinterType::network;
    Json body = Json::object();
    body["name"] = name.trimmed().toStdString();
    body["type"] = type.toStdString();
    body["host"] = isNetwork ? Json(host.trimmed().toStdString()) : Json(nullptr);
    body["port"] = isNetwork ? wholeNumberOrNull(port) : Json(nullptr);
    body["address"] = isNetwork ? Json(nullptr) : Json(address.trimmed().toStdString());
    body["isDefault"] = isDefault;
    return body;
}

} // namespace brisklane
