/*
 * Reads a business's name, currency symbol and logo with one query over tenants and settings. The
 * inner join gives no row for a tenant without settings.
 */
#include "settings/business_identity.h"

#include "db/values.h"

#include <soci/soci.h>

namespace brisklane::server::settings {

BusinessIdentity readBusinessIdentity(soci::session& sql, const std::string& tenantId) {
    BusinessIdentity identity;
    // The logo column may be NULL, which a plain string could not receive.
    db::NullableText logoUrl;
    sql << "SELECT t.name, s.currency_symbol, s.logo_url FROM tenants t "
           "JOIN settings s ON s.tenant_id = t.id WHERE t.id = :t",
        soci::use(tenantId), soci::into(identity.name), soci::into(identity.currencySymbol),
        db::into(logoUrl);
    identity.logoUrl = logoUrl.optional();
    return identity;
}

} // namespace brisklane::server::settings
