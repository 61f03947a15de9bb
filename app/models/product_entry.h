#pragma once

#include "models/product_form.h"

#include <QString>
#include <optional>

namespace brisklane {

/// An open product form: whether it adds or reviews a product, its values, its price inputs.
struct ProductEntry {
    ProductFormMode mode = ProductFormMode::create;
    ProductForm form = {};
    PriceInputs prices = {};

    /// Why it cannot be sent, as productFormError gives it; none when it can.
    std::optional<QString> validationError() const;
};

} // namespace brisklane
