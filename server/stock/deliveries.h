#pragma once

#include "activity/activity_log.h"
#include "core/json.h"
#include "db/fwd.h"

namespace brisklane::server::stock {

/// Books a delivery body {"vendorId": text or null, "items": [{"productId", "quantity" (at
/// least 1), "costPrice" (0 or more, or null)}], "note"} in one transaction: each product's
/// stock goes up (a DELIVERY movement), its cost price becomes the one given, and the activity
/// log gets STOCK_DELIVERY. A wrong member is refused with BadInput naming it. Gives
/// {"delivery": {"id", "vendorId", "note", "createdAt", "items": [{"productId", "name",
/// "quantity", "costPrice", "stockAfter"}]}}.
Json receiveDelivery(db::Database& db, const activity::Actor& actor, const Json& body);

} // namespace brisklane::server::stock
