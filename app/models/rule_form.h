#pragma once

#include "api/json_fwd.h"

#include <QString>
#include <optional>

namespace brisklane {

/// The kinds of a discount rule, as the service stores them.
namespace DiscountType {
inline const QString percent = QStringLiteral("PERCENT");
inline const QString flat = QStringLiteral("FLAT");
} // namespace DiscountType

/// The "New discount rule" form as typed; its texts are converted only when it is saved.
struct RuleForm {
    QString name;
    QString minAmount;
    QString discountType = DiscountType::percent;
    QString discountValue;

    /// Why the form cannot be sent, checked in this order: a name of blanks, a minimum spend that
    /// is not a number of 0 or more, a discount that is not a number above 0. None when it can.
    std::optional<QString> validationError() const;

    /// The createDiscount body of a form without validation error: the trimmed name, the minimum
    /// spend, the type, the discount, and "active" true.
    Json createBody() const;
};

} // namespace brisklane
