#include "common/receipt_escpos.h"

#include <array>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace brisklane {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view kInitialise = "\x1b\x40";
// Sized by hand: the job holds NUL bytes.
constexpr std::string_view kCutAndKick("\x1d\x56\x00\x1b\x70\x00\x19\xfa", 8);
constexpr std::string_view kRule = "--------------------------------\n";

// The text of a member that holds a non-empty text, or nothing.
const std::string* presentText(const Json& record, const char* key) {
    const auto it = record.find(key);
    if (it == record.end() || !it->is_string() || it->get_ref<const std::string&>().empty())
        return nullptr;
    return &it->get_ref<const std::string&>();
}

// A member as a number: absent or null is 0, any other kind fails the build.
double numberOf(const Json& record, const char* key) {
    const auto it = record.find(key);
    if (it == record.end() || it->is_null())
        return 0;
    if (!it->is_number())
        throw std::invalid_argument(std::string("\"") + key + "\" is not a number");
    return it->get<double>();
}

std::string twoDecimals(double value) {
    std::array<char, 64> text{};
    std::snprintf(text.data(), text.size(), "%.2f", value);
    return text.data();
}

// A quantity as the number reads: 2 for a whole JSON number, 2.0 for a decimal one (the JSON
// writer keeps the decimal point).
std::string quantityText(const Json& line) {
    const auto it = line.find("quantity");
    if (it == line.end() || it->is_null())
        return "0";
    if (!it->is_number())
        throw std::invalid_argument("\"quantity\" is not a number");
    return it->dump();
}

} // namespace

std::string printSafeCurrency(std::string_view symbol) {
    if (symbol == "₦")
        return "NGN ";
    if (symbol == "£")
        return "GBP ";
    if (symbol == "€")
        return "EUR ";
    if (symbol == "GH₵")
        return "GHS ";
    std::string ascii;
    for (const char c : symbol)
        if (c >= 32 && c <= 126)
            ascii += c;
    return ascii.empty() ? "NGN " : ascii;
}

std::string toPrinterSafeBytes(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            bytes += static_cast<char>(lead);
            ++i;
            continue;
        }
        // One '?' per code point: skip the lead byte and its continuation bytes.
        bytes += '?';
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
            ++i;
    }
    return bytes;
}

std::string buildReceiptEscPos(const Json& receipt) {
    const std::string* symbol = presentText(receipt, "currencySymbol");
    const std::string currency = printSafeCurrency(symbol ? *symbol : std::string("₦"));
    const auto amount = [&](const Json& record, const char* key) {
        return currency + twoDecimals(numberOf(record, key));
    };

    std::string text;
    const auto line = [&](const std::string& content) {
        text += content;
        text += '\n';
    };
    const auto optionalLine = [&](const char* prefix, const char* key) {
        if (const std::string* value = presentText(receipt, key))
            line(prefix + *value);
    };

    if (const std::string* tenant = presentText(receipt, "tenantName"))
        line(*tenant);
    else if (const auto business = receipt.find("businessName");
             business != receipt.end() && business->is_string())
        line(business->get<std::string>());
    else
        line("Brisklane");
    optionalLine("Tel: ", "companyPhone");
    optionalLine("", "companyEmail");
    optionalLine("", "companyWebsite");
    const auto createdAt = receipt.find("createdAt");
    line(createdAt != receipt.end() && createdAt->is_string() ? createdAt->get<std::string>() : "");
    optionalLine("Device: ", "deviceId");
    text += kRule;
    if (const auto items = receipt.find("items"); items != receipt.end() && items->is_array())
        for (const Json& item : *items) {
            const auto name = item.find("name");
            line(quantityText(item) + " x " +
                 (name != item.end() && name->is_string() ? name->get<std::string>() : "") + "  " +
                 amount(item, "lineTotal"));
        }
    text += kRule;
    line("Subtotal: " + amount(receipt, "subtotal"));
    if (numberOf(receipt, "discountAmount") > 0) {
        const auto rule = receipt.find("appliedDiscountRule");
        const bool named = rule != receipt.end() && rule->is_string();
        line((named ? "Discount (" + rule->get<std::string>() + ")" : std::string("Discount")) +
             ": -" + amount(receipt, "discountAmount"));
    }
    line("VAT: " + amount(receipt, "taxAmount"));
    if (numberOf(receipt, "consumptionCharge") > 0)
        line("Consumption charge: " + amount(receipt, "consumptionCharge"));
    line("Total: " + amount(receipt, "total"));
    if (const auto method = receipt.find("paymentMethod");
        method != receipt.end() && *method == "CASH") {
        line("Tendered: " + amount(receipt, "amountTendered"));
        line("Change: " + amount(receipt, "changeDue"));
    }
    optionalLine("Bank: ", "transferBank");
    // A sale the till kept while its service was out of reach: the service has not seen it yet.
    if (const auto offline = receipt.find("offline"); offline != receipt.end() && *offline == true)
        line("OFFLINE SALE - confirmed when the till reconnects");
    const auto cashier = receipt.find("cashierName");
    line("Cashier: " +
         (cashier != receipt.end() && cashier->is_string() ? cashier->get<std::string>() : ""));
    if (const std::string* policy = presentText(receipt, "returnPolicy")) {
        text += kRule;
        line(*policy);
    }
    text += kRule;
    line("Powered by Brisklane");
    text += "\n\n";

    std::string job(kInitialise);
    job += toPrinterSafeBytes(text);
    job += kCutAndKick;
    return job;
}

} // namespace brisklane
