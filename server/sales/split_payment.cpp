/*
 * Works out what a sale takes by each payment method and how much of that is cash.
 */
#include "sales/split_payment.h"

#include "common/sale_amounts.h"
#include "common/wire_texts.h"
#include "core/refusal.h"
#include "sales/activity_text.h"

#include <cmath>

namespace brisklane::server::sales {

std::vector<PaymentPart> paymentsOf(const SaleBody& body, double total) {
    const auto& cart = body.cart;
    // A sale paid one way becomes a single part for the whole total, so callers handle one list
    // either way.
    if (cart.paymentMethod != wire::payments::split)
        return {{cart.paymentMethod, total, cart.transferBank}};
    // Parts are whole cents (the body's reader checked), so their sum in cents is exact.
    long long cents = 0;
    for (const auto& part : body.splitParts) {
        // Cash parts skip this check and are held to the total by the sum below.
        if (part.method != wire::payments::cash && part.amount > total)
            throw badInput("A card or transfer part cannot be more than the total of " +
                           amountText(total) + ".");
        // Rounding each part avoids drift: 0.10 and 0.20 give 10 + 20 = 30, matching a total of
        // 0.30, where the doubles themselves add up to slightly more.
        cents += std::llround(part.amount * 100);
    }
    if (cents != std::llround(total * 100))
        throw badInput("The parts of this payment add up to " +
                       amountText(static_cast<double>(cents) / 100) + ", not the total of " +
                       amountText(total) + ".");
    return body.splitParts;
}

double cashTaken(const std::vector<PaymentPart>& parts) {
    double cash = 0;
    for (const auto& part : parts)
        if (part.method == wire::payments::cash)
            cash += part.amount;
    // Rounds away what adding doubles leaves behind; with no cash part the result is 0.
    return round2(cash);
}

} // namespace brisklane::server::sales
