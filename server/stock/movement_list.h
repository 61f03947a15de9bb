#pragma once

#include "db/fwd.h"

#include <string>

namespace brisklane::server::stock {

/// Appends {"movements": [...]}: the product's stock movements newest first, each {"kind",
/// "change", "stockAfter", "sourceId", "note", "actorName", "createdAt"}. An id the business has
/// no product of is refused with NotFound.
void appendMovementListJson(std::string& out, soci::session& sql, const std::string& tenantId,
                            const std::string& productId);

} // namespace brisklane::server::stock
