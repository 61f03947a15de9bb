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
    // find() gives end() on a JSON value that is not an object, so a receipt or item of another
    // kind reads as one without members.
    const auto it = record.find(key);
    if (it == record.end() || !it->is_string() || it->get_ref<const std::string&>().empty())
        return nullptr;
    // Points into the record, so it holds only while the record lives unchanged.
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
    // Follows numberOf() for gaps and wrong kinds, but keeps the JSON number as it is: as a
    // double, 2 and 2.0 could no longer be told apart.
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

bool isSplit(const Json& record) {
    const auto method = record.find("paymentMethod");
    return method != record.end() && *method == "SPLIT";
}

// How a payment method reads on paper.
std::string methodLabel(const std::string& method) {
    if (method == "CASH")
        return "Cash";
    if (method == "CARD")
        return "Card";
    if (method == "TRANSFER")
        return "Transfer";
    return method;
}

// A member that holds an object, or an empty one.
const Json& objectOf(const Json& record, const char* key) {
    static const Json empty = Json::object();
    const auto it = record.find(key);
    return it != record.end() && it->is_object() ? *it : empty;
}

// A count as the number reads; absent or null is 0, any other kind fails the build.
std::string countText(const Json& record, const char* key) {
    const auto it = record.find(key);
    if (it == record.end() || it->is_null())
        return "0";
    if (!it->is_number())
        throw std::invalid_argument(std::string("\"") + key + "\" is not a number");
    return it->dump();
}

// The parts of a split payment, each under its method (a transfer with its bank), then the cash
// handed over and the change, when one part was cash.
void splitLines(JobText& text, const Json& receipt) {
    text.line("Split payment:");
    if (const auto parts = receipt.find("payments"); parts != receipt.end() && parts->is_array())
        for (const Json& part : *parts) {
            const std::string* bank = presentText(part, "transferBank");
            text.line(methodLabel(textOf(part, "method")) + (bank ? " (" + *bank + ")" : "") +
                      ": " + text.amount(part, "amount"));
        }
    if (const auto tendered = receipt.find("amountTendered");
        tendered != receipt.end() && !tendered->is_null()) {
        text.line("Tendered: " + text.amount(receipt, "amountTendered"));
        text.line("Change: " + text.amount(receipt, "changeDue"));
    }
}

} // namespace

// The known symbols are compared whole, before the filter below, which would cut "GH₵" down to
// "GH". The codes bring their own space, a filtered symbol gets none: "NGN 5.00" but "$5.00".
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
        // "₦" is three bytes and gives one '?'. The bound on i ends the loop when the text stops
        // in the middle of a character.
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
    if (isSplit(receipt))
        splitLines(text, receipt);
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

std::string buildShiftSummaryEscPos(const Json& shift) {
    JobText text(shift);
    text.header(shift);
    text.line("SHIFT REPORT");
    text.line("Till: " + textOf(shift, "terminalId"));
    const Json& openedBy = objectOf(shift, "openedBy");
    const Json& closedBy = objectOf(shift, "closedBy");
    text.line("Cashier: " + textOf(openedBy, "name"));
    text.line("Opened: " + textOf(shift, "openedAt"));
    text.line("Closed: " + textOf(shift, "closedAt"));
    // A manager who closed another cashier's shift is named too.
    if (!closedBy.empty() && closedBy.value("id", Json()) != openedBy.value("id", Json()))
        text.line("Closed by: " + textOf(closedBy, "name"));
    text.rule();
    text.line("Opening float: " + text.amount(shift, "openingFloat"));
    text.line("Sales: " + countText(shift, "salesCount"));
    const Json& totals = objectOf(shift, "totals");
    const Json& refunds = objectOf(shift, "refunds");
    for (const char* method : {"CASH", "CARD", "TRANSFER"})
        text.line(methodLabel(method) + " sales: " + text.amount(totals, method));
    text.line("Refunds: " + countText(shift, "returnCount"));
    for (const char* method : {"CASH", "CARD", "TRANSFER"})
        text.line(methodLabel(method) + " refunds: " + text.amount(refunds, method));
    text.line("Voided sales: " + countText(shift, "voidCount"));
    text.line("Cash in: " + text.amount(shift, "cashIn"));
    text.line("Cash out: " + text.amount(shift, "cashOut"));
    text.rule();
    text.line("Expected cash: " + text.amount(shift, "expectedCash"));
    text.line("Counted cash: " + text.amount(shift, "countedCash"));
    text.line("Difference: " + text.amount(shift, "difference"));
    text.optionalLine(shift, "Note: ", "note");
    text.footer();
    // The drawer was open for the count already.
    return text.job(false);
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
