/*
 * Builds the short texts the activity log stores about sales, returns, reprints and changed
 * prices. The functions nest: amounts are written by amountText, and saleActivityText supplies the
 * tail of the offline and reprint texts, so a change to either shows in several kinds of entry.
 * Names of people and products are clipped to activity::kMetadataBytes before they are joined;
 * ids, methods and reasons go in as given.
 */
#include "sales/activity_text.h"

#include "activity/activity_log.h"
#include "core/text.h"
#include "sales/local_time.h"

#include <algorithm>
#include <cstdio>

namespace brisklane::server::sales {

namespace {

// "3 h 12 min", "2 d 0 h 5 min", "0 min": whole minutes, never below 0.
std::string delayText(std::time_t seconds) {
    // A send time before the sale time, as a till clock running ahead would give, counts as 0.
    // Otherwise 11520 s is 192 minutes, which splits into 0 days, 3 hours and 12 minutes.
    const long long minutes = std::max<long long>(0, seconds) / 60;
    const long long days = minutes / (24 * 60), hours = minutes % (24 * 60) / 60;
    std::string text;
    if (days > 0)
        text = std::to_string(days) + " d ";
    // Hours are written even at 0 once there are days: 173100 s gives "2 d 0 h 5 min".
    if (days > 0 || hours > 0)
        text += std::to_string(hours) + " h ";
    return text + std::to_string(minutes % 60) + " min";
}

} // namespace

std::string amountText(double amount) {
    char text[48];
    std::snprintf(text, sizeof text, "%.2f", amount);
    return text;
}

std::string discountActivityText(double discount, const std::string& givenBy) {
    return "discount " + amountText(discount) + " by " + clipped(givenBy, activity::kMetadataBytes);
}

std::string saleActivityText(double total, const std::string& paymentMethod) {
    return amountText(total) + " " + paymentMethod;
}

std::string offlineSaleActivityText(std::time_t soldAt, std::time_t sentAt, double total,
                                    const std::string& paymentMethod,
                                    const std::optional<std::string>& sentForCashier) {
    std::string text = "sold " + localMinuteText(soldAt);
    if (sentForCashier)
        text += " by " + clipped(*sentForCashier, activity::kMetadataBytes);
    return text + ", sent " + delayText(sentAt - soldAt) + " later, " +
           saleActivityText(total, paymentMethod);
}

std::string returnActivityText(const std::string& saleId, double refund,
                               const std::string& refundMethod, const std::string& reason) {
    return "sale " + saleId + ": refund " + amountText(refund) + " " + refundMethod + ", " + reason;
}

std::string reprintActivityText(const std::string& saleId, double total,
                                const std::string& paymentMethod) {
    return "sale " + saleId + ": " + saleActivityText(total, paymentMethod);
}

std::string priceDiffersActivityText(const std::string& productName, double soldAt, double now) {
    return clipped(productName, activity::kMetadataBytes) + ": sold at " + amountText(soldAt) +
           ", now " + amountText(now);
}

} // namespace brisklane::server::sales
