#pragma once

#include "api/json_fwd.h"
#include "models/product_form.h"

#include <QString>
#include <optional>

namespace brisklane {

/// "Name and selling price are required." when the trimmed name or the trimmed selling price
/// is empty; else none.
std::optional<QString> productFormError(const ProductForm& form, const PriceInputs& prices);

/// The createProduct and updateProduct body, keys in the service's order. Numbers that do not
/// parse go as 0, or as null for the optional margin; the expiry date, batch number and
/// prescription flag are sent only in the pharmacy profile (else null, null and false).
/// Throws std::invalid_argument, with a sentence for the user, for a pharmacy expiry date that
/// is not a date.
Json productSaveBody(const ProductForm& form, const PriceInputs& prices, bool pharmacy);

} // namespace brisklane
