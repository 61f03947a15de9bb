#pragma once

#include "core/json.h"
#include "db/fwd.h"

#include <optional>
#include <string>
#include <vector>

namespace brisklane::server::stock {

/// The "items" of a delivery or count body: a non-empty array of objects, each with its
/// "productId" text, no product twice. Refused with BadInput otherwise.
const Json& stockItems(const Json& body);

/// The body's "note" trimmed, none when absent, null or blank; at most 500 characters.
std::optional<std::string> stockNote(const Json& body);

/// A product whose stock a delivery or count changes.
struct CountedProduct {
    std::string id;
    std::string name;
};

/// The business's products the items name, in product id order (the order stock changes take
/// rows in); an id it has none of, or a product that keeps no count of its stock, is refused
/// with BadInput.
std::vector<CountedProduct> countedProducts(soci::session& sql, const std::string& tenantId,
                                            std::vector<std::string> ids);

} // namespace brisklane::server::stock
