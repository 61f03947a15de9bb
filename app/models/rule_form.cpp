/*
 * Checks a discount rule form as typed and turns it into a request body. Both steps parse the
 * amounts anew with parseDecimal, so validationError has to come first: createBody reports no
 * error and would send 0 for an amount that does not parse. A new rule is sent as active, since
 * the form has no field for it.
 */
#include "models/rule_form.h"

#include "api/json.h"
#include "models/decimal_text.h"

namespace brisklane {

std::optional<QString> RuleForm::validationError() const {
    if (name.trimmed().isEmpty())
        return QStringLiteral("Give this rule a name, e.g. \"Bulk buyer discount\".");
    const std::optional<double> min = parseDecimal(minAmount);
    if (!min || *min < 0)
        return QStringLiteral("Enter a valid minimum spend amount.");
    const std::optional<double> value = parseDecimal(discountValue);
    if (!value || *value <= 0)
        return QStringLiteral("Enter a valid discount value.");
    return std::nullopt;
}

Json RuleForm::createBody() const {
    Json body = Json::object();
    body["name"] = name.trimmed().toStdString();
    body["minAmount"] = parseDecimal(minAmount).value_or(0);
    body["discountType"] = discountType.toStdString();
    body["discountValue"] = parseDecimal(discountValue).value_or(0);
    body["active"] = true;
    return body;
}

} // namespace brisklane
