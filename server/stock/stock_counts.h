#pragma once

#include "activity/activity_log.h"
#include "core/json.h"
#include "db/fwd.h"

namespace brisklane::server::stock {

/// Books a stock count body {"items": [{"productId", "countedQty" (0 or more)}], "note"} in one
/// transaction: each product's stock becomes what was counted, the difference a COUNT movement,
/// and the activity log gets STOCK_COUNT. A wrong member is refused with BadInput naming it.
/// Gives {"count": {"id", "note", "createdAt", "items": [{"productId", "name", "countedQty",
/// "change", "stockAfter"}]}}.
Json recordStockCount(db::Database& db, const activity::Actor& actor, const Json& body);

} // namespace brisklane::server::stock
