#pragma once

#include "core/json.h"
#include "db/fwd.h"

#include <string>

namespace brisklane::server::catalogue {

/// The PDF of shelf labels that the labels body {"items": [{"productId", "copies" (1 to 500, 1
/// when absent)}], "layout": "A4_3x8"} asks for: each product's copies in the order listed,
/// priced with the business's currency symbol (renderShelfLabelsPdf). A wrong member, or a
/// product the business does not have, is refused with BadInput.
std::string shelfLabelsPdf(soci::session& sql, const std::string& tenantId, const Json& body);

} // namespace brisklane::server::catalogue
