/*
 * Formats a sale's total to two decimals followed by its payment method, so 12.5 and CARD give
 * "12.50 CARD".
 */
#include "sales/activity_text.h"

#include <cstdio>

namespace brisklane::server::sales {

std::string saleActivityText(double total, const std::string& paymentMethod) {
    char amount[48];
    std::snprintf(amount, sizeof amount, "%.2f", total);
    return amount + (" " + paymentMethod);
}

} // namespace brisklane::server::sales
