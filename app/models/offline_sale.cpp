/*
 * Builds what the till needs when a sale cannot be confirmed: a body to send later and a receipt
 * to print now. One pass over the cart fixes subtotal, discount and total, and both records are
 * filled from those values. The receipt's business lines come from a header kept by
 * receiptHeaderOf or, failing that, from the settings. offlineSaleTotal later works the total out
 * again from the body alone, without cart or settings.
 */
#include "models/offline_sale.h"

#include "common/sale_amounts.h"
#include "common/wire_texts.h"
#include "models/app_user.h"
#include "models/business_settings.h"
#include "models/sale_cart.h"

#include <cstdlib>

namespace brisklane {

namespace {

// headerFromSettings writes these same seven keys, so that a receipt has the same business lines
// whichever source they come from. A key added here belongs there too.
constexpr const char* kHeaderKeys[] = {"tenantName",    "businessName",   "companyPhone",
                                       "companyEmail",  "companyWebsite", "returnPolicy",
                                       "currencySymbol"};

std::string utf8(const QString& text) {
    return text.toStdString();
}

// A missing text becomes an explicit null, so the key is still present in the record.
Json textOrNull(const std::optional<QString>& text) {
    return text ? Json(utf8(*text)) : Json(nullptr);
}

// The receipt's business lines from the settings, when no receipt of the service's was kept.
Json headerFromSettings(const BusinessSettings& settings) {
    return Json{{"tenantName", utf8(settings.softwareName)},
                {"businessName", utf8(settings.softwareName)},
                {"companyPhone", textOrNull(settings.companyPhone)},
                {"companyEmail", textOrNull(settings.companyEmail)},
                {"companyWebsite", textOrNull(settings.companyWebsite)},
                {"returnPolicy", textOrNull(settings.returnPolicy)},
                {"currencySymbol", utf8(settings.currencySymbol)}};
}

} // namespace

// Works from the body alone, so later changes to prices or the tax rate do not alter the result.
// Two items at 3.50 and one at 4.00 give a subtotal of 11.00, to which the discount, tax and
// charge are then applied.
double offlineSaleTotal(const Json& body) {
    const auto number = [](const Json& object, const char* key) {
        // An item that is not an object, an absent key and a value that is not a number all end up
        // as 0.
        const auto found = object.is_object() ? object.find(key) : object.end();
        return found != object.end() && found->is_number() ? found->get<double>() : 0.0;
    };
    double subtotal = 0;
    if (const auto items = body.find("items"); items != body.end() && items->is_array())
        for (const Json& item : *items)
            subtotal += number(item, "unitPrice") * number(item, "quantity");
    return computeSaleAmounts(subtotal, number(body, "discountAmount"), number(body, "taxRate"),
                              number(body, "consumptionCharge"))
        .total;
}

// Writes the moment's own clock time and appends its own offset; nothing is converted to another
// zone.
QString withOffset(const QDateTime& moment, bool milliseconds) {
    const int offset = moment.offsetFromUtc();
    // The sign is dropped here and put back from the offset itself below. An offset of -12600
    // seconds gives 210 minutes, so 3 and 30, written "-03:30"; taking the sign from the hours
    // would lose it for "-00:30".
    const int minutes = std::abs(offset) / 60;
    return moment.toString(milliseconds ? QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")
                                        : QStringLiteral("yyyy-MM-ddTHH:mm:ss")) +
           (offset < 0 ? u'-' : u'+') +
           QStringLiteral("%1:%2")
               .arg(minutes / 60, 2, 10, QLatin1Char('0'))
               .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

Json receiptHeaderOf(const Json& receipt) {
    Json header = Json::object();
    for (const char* key : kHeaderKeys) {
        const auto found = receipt.find(key);
        // An absent key is stored as null, so a kept header has all the keys and overwrites each
        // of them in a later receipt.
        header[key] = found != receipt.end() ? *found : Json(nullptr);
    }
    return header;
}

OfflineSale offlineSale(const SaleCart& cart, const BusinessSettings& settings,
                        const std::vector<SpendThresholdRule>& rules, const AppUser& cashier,
                        const QString& terminalId, const QDateTime& soldAt,
                        const std::optional<Json>& header) {
    const double subtotal = cart.subtotal();
    // The discount and the amounts must be asked for with the same rules, or the discount listed
    // could differ from the one inside the total.
    const ChosenDiscount discount = cart.chosenDiscount(rules);
    const SaleAmounts amounts = cart.amounts(settings.taxRate, rules);
    const std::string soldAtText = utf8(withOffset(soldAt));
    const Json rule = discount.ruleName ? Json(*discount.ruleName) : Json(nullptr);

    // The cart's usual body is the base; the assignments below add to it or replace what it holds.
    OfflineSale sale{cart.saleBody(amounts.total), Json::object()};
    Json items = Json::array();
    for (const CartLine& line : cart.lines()) {
        const double price = line.product.sellingPrice;
        items.push_back({{"productId", utf8(line.product.id)},
                         {"quantity", static_cast<std::int64_t>(line.quantity)},
                         {"unitPrice", price}});
    }
    // Replaces the items of the base body with ones that carry their unit price, which
    // offlineSaleTotal needs.
    sale.body["items"] = items;
    sale.body["discountAmount"] = discount.amount;
    sale.body["offline"] = true;
    sale.body["soldAt"] = soldAtText;
    sale.body["taxRate"] = settings.taxRate;
    sale.body["appliedDiscountRule"] = rule;

    Json receiptItems = Json::array();
    for (const CartLine& line : cart.lines())
        receiptItems.push_back(
            {{"productId", utf8(line.product.id)},
             {"name", utf8(line.product.name)},
             {"quantity", static_cast<std::int64_t>(line.quantity)},
             {"unitPrice", line.product.sellingPrice},
             {"lineTotal", line.product.sellingPrice * static_cast<double>(line.quantity)}});
    // What the drawer takes: the whole total, or a split payment's cash part.
    const double cashDue = cart.isSplit() ? cart.cashPart(amounts.total) : amounts.total;
    // A split counts as cash only when its cash part is above 0. With a total of 50, a cash part
    // of 20 and 30 tendered, the change is 10; without cash, both tendered and change are null.
    const bool cash = cart.paymentMethod == QLatin1String(wire::payments::cash) ||
                      (cart.isSplit() && cashDue > 0);
    const auto bank = cart.resolvedBank();
    Json& receipt = sale.receipt;
    // Assigns the whole object at once, so anything put into the receipt earlier would be lost.
    // The discount is shown as at most the subtotal: 15 off a subtotal of 12 prints as 12, while
    // the body keeps 15. The id is null, as the service has not given one.
    receipt = {
        {"id", nullptr},
        {"items", receiptItems},
        {"subtotal", subtotal},
        {"discountAmount", std::min(discount.amount, subtotal)},
        {"appliedDiscountRule", rule},
        {"taxAmount", amounts.taxAmount},
        {"consumptionCharge", amounts.consumptionCharge},
        {"total", amounts.total},
        {"paymentMethod", utf8(cart.paymentMethod)},
        {"amountTendered", cash ? Json(cart.tendered()) : Json(nullptr)},
        {"changeDue", cash ? Json(round2(cart.tendered() - cashDue)) : Json(nullptr)},
        {"transferBank",
         textOrNull(cart.paymentMethod == QLatin1String(wire::payments::transfer) ? bank
                                                                                  : std::nullopt)},
        {"prescriptionRef", cart.needsPrescriptionRef()
                                ? Json(utf8(cart.prescriptionInput.trimmed()))
                                : Json(nullptr)},
        {"cashierName", utf8(cashier.name)},
        {"deviceId", utf8(terminalId)},
        {"createdAt", utf8(withOffset(soldAt, false))},
        {"offline", true},
        {"soldAt", soldAtText}};
    // As the service's: only a split receipt lists its parts.
    if (cart.isSplit()) {
        Json parts = Json::array();
        for (const PaymentPart& part : cart.splitParts(amounts.total))
            parts.push_back({{"method", utf8(part.method)},
                             {"amount", part.amount},
                             {"transferBank", textOrNull(part.transferBank)}});
        receipt["payments"] = std::move(parts);
    }
    // A kept header is taken whole: its nulls stay null and are not filled in from the settings.
    const Json business = header ? *header : headerFromSettings(settings);
    for (const auto& [key, value] : business.items())
        receipt[key] = value;
    return sale;
}

} // namespace brisklane
