#pragma once

#include "activity/activity_log.h"
#include "core/json.h"
#include "db/fwd.h"
#include "sales/cart_body.h"

#include <string>

namespace brisklane::server::sales {

/// Parks a cart; every product must still be in the catalogue, but stock is not checked.
/// Gives the held sale object.
Json holdSale(db::Database& db, const activity::Actor& actor, const HoldBody& body);

/// The business's held sales, newest first, each line marked available or not and with an
/// estimated total over the available lines at today's prices and tax rate.
Json listHeldSales(soci::session& sql, const std::string& tenantId);

/// Removes a held sale of the business; an unknown id is NotFound.
void discardHeldSale(db::Database& db, const activity::Actor& actor, const std::string& id);

} // namespace brisklane::server::sales
