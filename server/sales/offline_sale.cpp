/*
 * Decides whether a sale made offline may still be recorded, and for which cashier.
 * requireRecentSale holds its time against the clock it is given, and offlineCashier settles the
 * account; both refuse by throwing.
 */
#include "sales/offline_sale.h"

#include "auth/account_store.h"
#include "core/clock.h"
#include "core/refusal.h"

namespace brisklane::server::sales {

void requireRecentSale(std::time_t soldAt, std::time_t now) {
    // Both limits are themselves allowed: 300 seconds ahead passes and 301 is refused.
    if (soldAt > now + kOfflineSaleMaxAhead)
        throw badInput("This sale's time (\"soldAt\") is ahead of the service's clock: check the "
                       "date and time on the till.");
    if (soldAt < now - kOfflineSaleMaxAge)
        throw badInput("This sale was made more than 7 days ago (\"soldAt\"), too long ago to "
                       "record.");
}

std::string offlineCashierId(const Cashier& sender, const OfflineSale& sale) {
    return sale.cashierId.value_or(sender.actor.accountId.value_or(std::string()));
}

Cashier offlineCashier(soci::session& sql, const Cashier& sender, const OfflineSale& sale) {
    const std::string id = offlineCashierId(sender, sale);
    // A sender without an account holds an empty optional, which equals no id, so that case goes
    // on to the lookup.
    if (id == sender.actor.accountId)
        return sender;
    const auto account = auth::findAccount(sql, id);
    // An account of another business gets the same answer as a missing one, so the reply does not
    // tell them apart.
    if (!account || account->tenantId != sender.actor.tenantId)
        throw Refusal(RefusalKind::NotFound,
                      "The cashier of this sale (\"cashierId\") has no account here.");
    if (!account->active) {
        // Stored times of one form compare as texts.
        const auto deactivatedAt = auth::lastDeactivatedAt(sql, account->id);
        // An inactive account with no recorded deactivation is refused as well, since nothing
        // shows it was active at the sale.
        if (!deactivatedAt || *deactivatedAt <= isoTime(sale.soldAt))
            throw Refusal(RefusalKind::Conflict,
                          "This sale's cashier was deactivated before the sale was made, so it "
                          "cannot be recorded.");
    }
    // The terminal stays the sender's; the name, staff code and role are the account's.
    return {{sender.actor.tenantId, account->id, account->name, sender.actor.terminalId},
            account->staffCode,
            account->role};
}

} // namespace brisklane::server::sales
