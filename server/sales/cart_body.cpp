/*
 * Turns the JSON body of a sale or a held sale into typed values and refuses the body at the first
 * member found wrong. Both readers start with cartOf, which reads the lines, amounts and payment
 * method; readSaleBody then adds the tendered amount, split parts, references and the offline
 * numbers, and readHoldBody the label. That order matters, because later steps rely on what cartOf
 * has checked. Nothing here touches the database, so whether a product exists is not decided here.
 */
#include "sales/cart_body.h"

#include "common/sale_amounts.h"
#include "common/wire_texts.h"
#include "core/json_fields.h"
#include "core/refusal.h"
#include "core/text.h"
#include "sales/offset_time.h"
#include "settings/business_settings.h"

#include <cmath>
#include <string_view>

namespace brisklane::server::sales {

namespace {

// Gives a missing member as null, so callers handle "absent" and "null" as one case. The null is
// static because a reference is returned; a found member's reference is good only as long as the
// body lives.
const Json& member(const Json& body, const char* key) {
    static const Json absent;
    const auto it = body.find(key);
    return it == body.end() ? absent : *it;
}

CartLine lineOf(const Json& item) {
    if (!item.is_object())
        throw badInput("Each entry of \"items\" must be an object with \"productId\" and "
                       "\"quantity\".");
    const std::string productId = requiredText(item, "productId");
    if (productId.empty())
        throw badInput("Each item needs a \"productId\".");
    return {productId, lineQuantityOf(member(item, "quantity"))};
}

// Keeps one line per entry, in the order sent. A product listed twice stays two lines, which lets
// unitPricesOf match prices to lines by position.
std::vector<CartLine> linesOf(const Json& items) {
    if (!items.is_array())
        throw badInput("\"items\" must be a list of cart lines.");
    if (items.empty())
        throw badInput("Add at least one item to the cart.");
    std::vector<CartLine> lines;
    lines.reserve(items.size());
    for (const auto& item : items)
        lines.push_back(lineOf(item));
    return lines;
}

// An amount that may be left out or null (counts as 0), kept as sent: the till's preview
// computes with the amount as typed.
double amountOf(const Json& body, const char* key, const char* label) {
    return optionalNumber(body, key, {.label = label}).value_or(0);
}

// A text that may be left out or null; blank counts as left out.
std::optional<std::string> optionalTextOf(const Json& body, const char* key) {
    const Json& value = member(body, key);
    if (value.is_null())
        return std::nullopt;
    std::string text = trimmed(textValue(value, key));
    if (text.empty())
        return std::nullopt;
    return text;
}

std::string paymentMethodOf(const Json& body) {
    const Json& value = member(body, "paymentMethod");
    if (value.is_string())
        for (const auto method : wire::payments::atCheckout)
            if (value.get<std::string>() == method)
                return std::string(method);
    throw badInput("\"paymentMethod\" must be CASH, CARD, TRANSFER or SPLIT.");
}

PaymentPart partOf(const Json& part) {
    if (!part.is_object())
        throw badInput("Each part of \"payments\" must be an object with \"method\" and "
                       "\"amount\".");
    PaymentPart p;
    const Json& method = member(part, "method");
    for (const auto allowed : wire::payments::ofSale)
        if (method.is_string() && method.get<std::string>() == allowed)
            p.method = std::string(allowed);
    // The method doubles as the "found" mark: a missing, non-text or unknown one matches nothing
    // in the loop and leaves it empty.
    if (p.method.empty())
        throw badInput("Each part's \"method\" must be CASH, CARD or TRANSFER.");
    const Json& amount = member(part, "amount");
    if (!amount.is_number())
        throw badInput("Each part's \"amount\" must be a number.");
    p.amount = amount.get<double>();
    if (p.amount < 0)
        throw badInput("A part of a split payment cannot be negative.");
    // Written so that an amount that is not finite fails it too.
    if (!(p.amount <= kMaxAmount))
        throw badInput("A part of a split payment is too large.");
    // Refuses rather than rounds, so the recorded part is the amount sent: 12.345 differs from its
    // rounded value and is refused. A part of 0 passes all these checks.
    if (round2(p.amount) != p.amount)
        throw badInput("Each part of a split payment must be in whole cents.");
    if (p.method == wire::payments::transfer)
        p.transferBank = optionalTextOf(part, "transferBank");
    return p;
}

std::vector<PaymentPart> splitPartsOf(const Json& body) {
    const Json& parts = member(body, "payments");
    if (!parts.is_array() || parts.empty())
        throw badInput("A split payment lists its parts under \"payments\".");
    // Checked before any part is read, so an overlong list costs no further work. The parts are
    // not compared with a total here, since the body's products have no catalogue prices yet.
    if (parts.size() > kMaxPaymentParts)
        throw badInput("A split payment has at most " + std::to_string(kMaxPaymentParts) +
                       " parts.");
    std::vector<PaymentPart> split;
    for (const auto& part : parts)
        split.push_back(partOf(part));
    return split;
}

CartInputs cartOf(const Json& body) {
    CartInputs cart;
    cart.items = linesOf(member(body, "items"));
    cart.discountAmount = amountOf(body, "discountAmount", "The discount");
    cart.consumptionCharge = amountOf(body, "consumptionCharge", "The consumption charge");
    cart.paymentMethod = paymentMethodOf(body);
    // Only a transfer records a bank.
    const auto bank = optionalTextOf(body, "transferBank");
    if (cart.paymentMethod == "TRANSFER")
        cart.transferBank = bank;
    return cart;
}

std::time_t soldAtOf(const Json& body) {
    const Json& value = member(body, "soldAt");
    // A missing, non-text or unreadable time all end as nullopt and share the one refusal below.
    const auto at = value.is_string() ? parseOffsetTime(value.get<std::string>()) : std::nullopt;
    if (!at)
        throw badInput("\"soldAt\" must be the time of the sale with its offset from UTC, e.g. "
                       "2027-01-02T14:05:09+01:00.");
    return *at;
}

// The unit price of each line, which linesOf has already found to be objects.
std::vector<double> unitPricesOf(const Json& items) {
    // Runs over the same array as linesOf, so price i belongs to cart line i and both lists have
    // the same length.
    std::vector<double> prices;
    prices.reserve(items.size());
    for (const auto& item : items)
        prices.push_back(requiredNumber(item, "unitPrice", {.label = "Each item's unit price"}));
    return prices;
}

OfflineSale offlineOf(const Json& body) {
    OfflineSale offline;
    offline.soldAt = soldAtOf(body);
    // The plain get is sound only after soldAtOf, which has refused anything but a text. The text
    // is kept beside the parsed time because the parsed time no longer holds the till's offset.
    offline.soldAtText = member(body, "soldAt").get<std::string>();
    offline.unitPrices = unitPricesOf(member(body, "items"));
    offline.taxRate = settings::checkedTaxRate(member(body, "taxRate"));
    offline.appliedDiscountRule = optionalTextOf(body, "appliedDiscountRule");
    offline.cashierId = optionalTextOf(body, "cashierId");
    return offline;
}

} // namespace

std::int64_t lineQuantityOf(const Json& value) {
    if (value.is_number()) {
        const double q = value.get<double>();
        // The range is tested before the cast, since casting a double too large for the integer
        // type is undefined. Both 3 and 3.0 pass; 0, 2.5 and the text "3" are refused.
        if (q >= 1 && q <= kMaxQuantity && std::trunc(q) == q)
            return static_cast<std::int64_t>(q);
    }
    throw badInput("Each item's \"quantity\" must be a whole number from 1 to " +
                   std::to_string(static_cast<long long>(kMaxQuantity)) + ".");
}

SaleBody readSaleBody(const Json& body) {
    SaleBody sale;
    sale.cart = cartOf(body);
    const auto& method = sale.cart.paymentMethod;
    // For the other methods a tendered amount in the body is not looked at and stays 0.
    if (method == wire::payments::cash || method == wire::payments::split)
        sale.amountTendered = amountOf(body, "amountTendered", "The amount tendered");
    if (method == wire::payments::split)
        sale.splitParts = splitPartsOf(body);
    sale.prescriptionRef = optionalTextOf(body, "prescriptionRef");
    sale.heldSaleId = optionalTextOf(body, "heldSaleId");
    if (booleanMember(body, "offline", false)) {
        // The till says what the sale took off, so it may not be left out.
        sale.cart.discountAmount =
            requiredNumber(body, "discountAmount", {.label = "The discount"});
        // Must follow cartOf: unitPricesOf looks up members in each entry of "items" without
        // checking again that it is an object.
        sale.offline = offlineOf(body);
    }
    return sale;
}

// A held cart passes the same checks as a sale's, so it too needs at least one line and a valid
// payment method.
HoldBody readHoldBody(const Json& body) {
    HoldBody hold;
    hold.cart = cartOf(body);
    hold.label = optionalTextOf(body, "label");
    return hold;
}

} // namespace brisklane::server::sales
