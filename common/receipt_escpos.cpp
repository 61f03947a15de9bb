#include "common/receipt_escpos.h"

#include <array>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace brisklane {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view kInitialise = "\x1b\x40";
// Sized by hand: the commands hold NUL bytes.
constexpr std::string_view kCut("\x1d\x56\x00", 3);
constexpr std::string_view kDrawerKick("\x1b\x70\x00\x19\xfa", 5);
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

// A member that holds a text, or the empty text.
std::string textOf(const Json& record, const char* key) {
    const auto it = record.find(key);
    return it != record.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The lines of a job's text, each ended by a line feed, and the amounts in the record's currency.
class JobText {
public:
    explicit JobText(const Json& record) {
        const std::string* symbol = presentText(record, "currencySymbol");
        m_currency = printSafeCurrency(symbol ? *symbol : std::string("₦"));
    }

    void line(const std::string& content) {
        m_text += content;
        m_text += '\n';
    }
    void rule() { m_text += kRule; }
    void optionalLine(const Json& record, const char* prefix, const char* key) {
        if (const std::string* value = presentText(record, key))
            line(prefix + *value);
    }
    std::string amount(const Json& record, const char* key) const {
        return m_currency + twoDecimals(numberOf(record, key));
    }

    // The business's name, falling back to "Brisklane", and how to reach it.
    void header(const Json& record) {
        if (const std::string* tenant = presentText(record, "tenantName"))
            line(*tenant);
        else if (const auto business = record.find("businessName");
                 business != record.end() && business->is_string())
            line(business->get<std::string>());
        else
            line("Brisklane");
        optionalLine(record, "Tel: ", "companyPhone");
        optionalLine(record, "", "companyEmail");
        optionalLine(record, "", "companyWebsite");
    }

    void footer() {
        rule();
        line("Powered by Brisklane");
        m_text += "\n\n";
    }

    // Initialise, the text, a full cut and, when asked, the drawer kick.
    std::string job(bool openDrawer) const {
        std::string job(kInitialise);
        job += toPrinterSafeBytes(m_text);
        job += kCut;
        if (openDrawer)
            job += kDrawerKick;
        return job;
    }

private:
    std::string m_currency;
    std::string m_text;
};

bool isCash(const Json& record, const char* key) {
    const auto method = record.find(key);
    return method != record.end() && *method == "CASH";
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
    JobText text(receipt);
    text.header(receipt);
    // A reprint, which the log records: no proof of a payment, and no reason to open the drawer.
    const auto copy = receipt.find("copy");
    const bool reprint = copy != receipt.end() && *copy == true;
    if (reprint)
        text.line("COPY");
    text.line(textOf(receipt, "createdAt"));
    text.optionalLine(receipt, "Device: ", "deviceId");
    text.rule();
    if (const auto items = receipt.find("items"); items != receipt.end() && items->is_array())
        for (const Json& item : *items)
            text.line(quantityText(item) + " x " + textOf(item, "name") + "  " +
                      text.amount(item, "lineTotal"));
    text.rule();
    text.line("Subtotal: " + text.amount(receipt, "subtotal"));
    if (numberOf(receipt, "discountAmount") > 0) {
        const auto rule = receipt.find("appliedDiscountRule");
        const bool named = rule != receipt.end() && rule->is_string();
        text.line(
            (named ? "Discount (" + rule->get<std::string>() + ")" : std::string("Discount")) +
            ": -" + text.amount(receipt, "discountAmount"));
    }
    text.line("VAT: " + text.amount(receipt, "taxAmount"));
    if (numberOf(receipt, "consumptionCharge") > 0)
        text.line("Consumption charge: " + text.amount(receipt, "consumptionCharge"));
    text.line("Total: " + text.amount(receipt, "total"));
    if (isCash(receipt, "paymentMethod")) {
        text.line("Tendered: " + text.amount(receipt, "amountTendered"));
        text.line("Change: " + text.amount(receipt, "changeDue"));
    }
    text.optionalLine(receipt, "Bank: ", "transferBank");
    // A sale the till kept while its service was out of reach: the service has not seen it yet.
    if (const auto offline = receipt.find("offline"); offline != receipt.end() && *offline == true)
        text.line("OFFLINE SALE - confirmed when the till reconnects");
    text.line("Cashier: " + textOf(receipt, "cashierName"));
    if (const std::string* policy = presentText(receipt, "returnPolicy")) {
        text.rule();
        text.line(*policy);
    }
    text.footer();
    return text.job(!reprint);
}

std::string buildRefundSlipEscPos(const Json& saleReceipt, const Json& saleReturn) {
    JobText text(saleReceipt);
    text.header(saleReceipt);
    text.line("REFUND");
    text.line("Sale: " + textOf(saleReceipt, "createdAt"));
    text.line("Sale id: " + textOf(saleReceipt, "id"));
    text.line("Refunded: " + textOf(saleReturn, "createdAt"));
    text.rule();
    if (const auto items = saleReturn.find("items"); items != saleReturn.end() && items->is_array())
        for (const Json& item : *items)
            text.line(quantityText(item) + " x " + textOf(item, "name") + "  " +
                      text.amount(item, "refund"));
    text.rule();
    text.line("Refund total: " + text.amount(saleReturn, "refundTotal"));
    text.line("Refund method: " + textOf(saleReturn, "refundMethod"));
    text.line("Reason: " + textOf(saleReturn, "reason"));
    text.optionalLine(saleReturn, "Note: ", "note");
    const auto cashier = saleReturn.find("cashier");
    text.line("Cashier: " + (cashier != saleReturn.end() && cashier->is_object()
                                 ? textOf(*cashier, "name")
                                 : std::string()));
    text.footer();
    // Only cash comes out of the drawer; a card or transfer refund leaves it shut.
    return text.job(isCash(saleReturn, "refundMethod"));
}

} // namespace brisklane
