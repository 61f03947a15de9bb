/*
 * Passes an open form's values and price inputs to the shared form check.
 */
#include "models/product_entry.h"

#include "models/product_save_body.h"

namespace brisklane {

std::optional<QString> ProductEntry::validationError() const {
    return productFormError(form, prices);
}

} // namespace brisklane
