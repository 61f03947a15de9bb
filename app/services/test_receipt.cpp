/*
 * Fills a fixed sample receipt; only the business name, currency symbol, cashier name and time
 * come from the arguments.
 */
#include "services/test_receipt.h"

#include "api/json.h"
#include "models/business_settings.h"
#include "services/receipt_printer.h"

namespace brisklane {

Json testReceipt(const std::optional<BusinessSettings>& settings,
                 const std::optional<AppUser>& user, std::chrono::system_clock::time_point now) {
    Json line = Json::object();
    line["quantity"] = 1;
    line["name"] = "Test print";
    line["lineTotal"] = 0;

    Json receipt = Json::object();
    receipt["businessName"] =
        settings ? settings->softwareName.toStdString() : std::string("Brisklane");
    // The moment is an argument and no clock is read here, so the caller decides which time is
    // printed.
    receipt["createdAt"] = printLogTimestamp(now).toStdString();
    // Json::array keeps "items" a list even though it holds a single line object.
    receipt["items"] = Json::array({line});
    for (const char* amount : {"subtotal", "taxAmount", "discountAmount", "total"})
        receipt[amount] = 0;
    receipt["paymentMethod"] = "CASH";
    receipt["amountTendered"] = 0;
    receipt["changeDue"] = 0;
    receipt["cashierName"] = user ? user->name.toStdString() : std::string();
    receipt["currencySymbol"] = currencySymbolOf(settings).toStdString();
    return receipt;
}

} // namespace brisklane
