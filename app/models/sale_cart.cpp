/*
 * Holds the cart of a sale and derives amounts, refusals and request bodies from its lines and
 * typed inputs. Nothing derived is stored, so an edit to a line or an input shows in the next
 * call. Amounts run from subtotal through computeSaleAmounts to a total, which cashPart divides
 * for a split payment; splitError, splitParts, change and saleBody all rely on that same division.
 * checkoutError is the gate before saleBody, which does not repeat its checks. The charge key is
 * the one value that lasts between calls, until clearAfterSale or resume drops it.
 */
#include "models/sale_cart.h"

#include "common/wire_texts.h"
#include "models/decimal_text.h"
#include "models/held_sale.h"
#include "models/product_catalogue.h"
#include "models/transfer_bank.h"

#include <QUuid>
#include <algorithm>
#include <cmath>
#include <limits>

namespace brisklane {

namespace {

const QString cash = QString::fromLatin1(wire::payments::cash);
const QString card = QString::fromLatin1(wire::payments::card);
const QString transfer = QString::fromLatin1(wire::payments::transfer);

// Rounds rather than truncates, because a product like 19.99 * 100 can land just below 1999 in
// binary and would lose a cent.
qint64 cents(double amount) {
    return std::llround(amount * 100);
}

std::string utf8(const QString& text) {
    return text.toStdString();
}

/// A held number as its input shows it: 150 for a whole number, 150.5 or 150.0 for a decimal one.
QString inputText(const Json& number) {
    return number.is_number() ? QString::fromStdString(number.dump()) : QStringLiteral("0");
}

/// A held quantity cut toward zero, or none when no line can be made of it.
std::optional<qint64> wholeQuantity(double quantity) {
    const double whole = std::trunc(quantity);
    // Written as a negated range so that NaN, which fails every comparison, is refused too. The
    // largest qint64 rounds up to 2^63 as a double, so the strict `<` keeps the cast in range. 2.7
    // gives 2, while 0.5 becomes 0 and gives none.
    if (!(whole >= 1 && whole < static_cast<double>(std::numeric_limits<qint64>::max())))
        return std::nullopt;
    return static_cast<qint64>(whole);
}

} // namespace

double parseAmount(const QString& text) {
    return parseDecimal(text).value_or(0);
}

std::optional<qint64> parseQuantity(const QString& text) {
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok, 10);
    // `ok` is false for text such as "2.5" or "abc" and for numbers too large for a qint64, so
    // those are refused along with 0 and negatives.
    return ok && value > 0 ? std::optional(value) : std::nullopt;
}

QString SaleCart::chargeKey() {
    // Made on demand and then reused, so repeated calls for the same cart name the same charge.
    if (m_chargeKey.isEmpty())
        m_chargeKey = QUuid::createUuid().toString(QUuid::WithoutBraces);
    return m_chargeKey;
}

void SaleCart::add(const Product& product) {
    const auto line =
        std::ranges::find(m_lines, product.id, [](const CartLine& l) { return l.product.id; });
    // An existing line keeps the Product it was created with, so a price that differs in `product`
    // does not reach it.
    if (line != m_lines.end())
        ++line->quantity;
    else
        m_lines.push_back(CartLine{product, 1});
}

bool SaleCart::setQuantityText(const QString& productId, const QString& text) {
    const std::optional<qint64> quantity = parseQuantity(text);
    const auto line =
        std::ranges::find(m_lines, productId, [](const CartLine& l) { return l.product.id; });
    // Text equal to the current quantity also counts as no change: "3" on a line of 3 gives false,
    // as do "0" and a product that is not in the cart.
    if (!quantity || line == m_lines.end() || line->quantity == *quantity)
        return false;
    line->quantity = *quantity;
    return true;
}

void SaleCart::remove(const QString& productId) {
    std::erase_if(m_lines, [&](const CartLine& line) { return line.product.id == productId; });
}

double SaleCart::subtotal() const {
    double sum = 0.0;
    for (const CartLine& line : m_lines)
        sum = sum + line.product.sellingPrice * static_cast<double>(line.quantity);
    return sum;
}

double SaleCart::discount() const {
    return parseAmount(discountInput);
}

double SaleCart::consumptionCharge() const {
    return parseAmount(consumptionInput);
}

double SaleCart::tendered() const {
    return parseAmount(tenderedInput);
}

SaleAmounts SaleCart::amounts(double taxRate) const {
    return computeSaleAmounts(subtotal(), discount(), taxRate, consumptionCharge());
}

ChosenDiscount SaleCart::chosenDiscount(const std::vector<SpendThresholdRule>& rules) const {
    return chooseDiscount(discount(), subtotal(), rules);
}

SaleAmounts SaleCart::amounts(double taxRate, const std::vector<SpendThresholdRule>& rules) const {
    // Differs from the other overload only in the discount: the chosen one replaces the typed one
    // before tax is computed.
    return computeSaleAmounts(subtotal(), chosenDiscount(rules).amount, taxRate,
                              consumptionCharge());
}

double SaleCart::change(double taxRate) const {
    if ((paymentMethod != cash && !isSplit()) || tenderedInput.isEmpty())
        return 0;
    const double total = amounts(taxRate).total;
    // For a split, only the cash part is set against the tendered money. With a total of 100, a
    // card part of 60 and 50 tendered, the cash part is 40 and the change 10. Too little tendered
    // gives 0, not a negative change.
    return std::max(0.0, round2(tendered() - (isSplit() ? cashPart(total) : total)));
}

double SaleCart::cashPart(double total) const {
    // Subtracting whole cents keeps binary fractions out of the result: 100.10 less 60.05 and 20
    // is 10010 - 6005 - 2000 = 2005, so 20.05. The sign is kept because splitError uses a negative
    // rest to detect parts above the total.
    const qint64 rest =
        cents(total) - cents(parseAmount(cardPartInput)) - cents(parseAmount(transferPartInput));
    return static_cast<double>(rest) / 100;
}

std::vector<PaymentPart> SaleCart::splitParts(double total) const {
    std::vector<PaymentPart> parts;
    // Drops parts of 0 or less, so a total covered by card and transfer yields no cash entry.
    const auto add = [&parts](const QString& method, double amount,
                              std::optional<QString> bank = std::nullopt) {
        if (amount > 0)
            parts.push_back({method, amount, std::move(bank)});
    };
    add(cash, cashPart(total));
    add(card, parseAmount(cardPartInput));
    add(transfer, parseAmount(transferPartInput), resolvedBank());
    return parts;
}

std::optional<QString> SaleCart::resolvedBank() const {
    return resolveBank(selectedBank, otherBankInput);
}

bool SaleCart::needsPrescriptionRef() const {
    return std::ranges::any_of(m_lines,
                               [](const CartLine& l) { return l.product.prescriptionOnly; });
}

std::optional<QString> SaleCart::splitError(double total) const {
    const double cardPart = parseAmount(cardPartInput);
    const double transferPart = parseAmount(transferPartInput);
    // Has to come before the cash part is used: a negative card part would raise the cash part, so
    // -10 by card and 20 by transfer on a total of 100 would leave 90 in cash.
    if (cardPart < 0 || transferPart < 0)
        return QStringLiteral("A part of a split payment cannot be negative.");
    if (cardPart <= 0 && transferPart <= 0)
        return QStringLiteral("Enter the card part, the transfer part or both; the rest is cash.");
    const double cashDue = cashPart(total);
    if (cashDue < 0)
        return QStringLiteral("The card and transfer parts come to more than the total.");
    if (transferPart > 0 && !resolvedBank())
        return QStringLiteral("Choose the bank of the transfer part.");
    // Tendered money matters only if cash is due; with card and transfer covering the whole total,
    // the input may stay empty.
    if (cashDue > 0 && tendered() < cashDue)
        return QStringLiteral("Amount tendered is less than the cash part of the payment.");
    return std::nullopt;
}

std::optional<QString> SaleCart::checkoutError(double taxRate) const {
    // The order of the checks decides which message shows when several apply: empty cart, then
    // payment, then prescription reference.
    if (isEmpty())
        return QStringLiteral("Add at least one item to the cart.");
    const double total = amounts(taxRate).total;
    if (paymentMethod == cash && tendered() < total)
        return QStringLiteral("Amount tendered is less than the total due.");
    if (isSplit())
        if (auto refusal = splitError(total))
            return refusal;
    if (needsPrescriptionRef() && prescriptionInput.trimmed().isEmpty())
        return QStringLiteral("This sale includes a prescription-only item — enter a "
                              "prescription/doctor reference.");
    return std::nullopt;
}

Json SaleCart::itemsJson() const {
    Json items = Json::array();
    for (const CartLine& line : m_lines)
        items.push_back({{"productId", utf8(line.product.id)},
                         {"quantity", static_cast<std::int64_t>(line.quantity)}});
    return items;
}

void SaleCart::putPayment(Json& body) const {
    body["items"] = itemsJson();
    // This is the typed discount, not the one chosenDiscount picks from the rules.
    body["discountAmount"] = discount();
    body["consumptionCharge"] = consumptionCharge();
    body["paymentMethod"] = utf8(paymentMethod);
}

Json SaleCart::saleBody(double total) const {
    Json body = Json::object();
    putPayment(body);
    if (paymentMethod == cash)
        body["amountTendered"] = tendered();
    if (isSplit()) {
        const auto parts = splitParts(total);
        // Same condition under which splitParts adds a cash entry, so a tendered amount is sent
        // with a split only when its payments include cash. A total of 100 with 60 by card sends
        // 40 in cash, 60 by card and the tendered amount.
        if (cashPart(total) > 0)
            body["amountTendered"] = tendered();
        Json payments = Json::array();
        for (const PaymentPart& part : parts) {
            Json entry{{"method", utf8(part.method)}, {"amount", part.amount}};
            if (part.transferBank)
                entry["transferBank"] = utf8(*part.transferBank);
            payments.push_back(std::move(entry));
        }
        body["payments"] = std::move(payments);
    }
    putTransferBank(body, paymentMethod, resolvedBank());
    if (needsPrescriptionRef())
        body["prescriptionRef"] = utf8(prescriptionInput.trimmed());
    if (resumedHeldSaleId)
        body["heldSaleId"] = utf8(*resumedHeldSaleId);
    return body;
}

Json SaleCart::holdBody(const QString& note) const {
    // A hold carries neither the tendered amount, nor the split parts, nor the prescription
    // reference.
    Json body = Json::object();
    putPayment(body);
    putTransferBank(body, paymentMethod, resolvedBank());
    if (const QString label = note.trimmed(); !label.isEmpty())
        body["label"] = utf8(label);
    return body;
}

void SaleCart::clearAfterSale() {
    m_lines.clear();
    discountInput = QStringLiteral("0");
    consumptionInput = QStringLiteral("0");
    tenderedInput.clear();
    prescriptionInput.clear();
    otherBankInput.clear();
    cardPartInput.clear();
    transferPartInput.clear();
    selectedBank.reset();
    resumedHeldSaleId.reset();
    // The next cart must get a key of its own, or its charge would carry the key of the sale just
    // finished.
    m_chargeKey.clear();
}

int SaleCart::resume(const HeldSale& held, const ProductCatalogue& catalogue) {
    std::vector<CartLine> lines;
    int skipped = 0;
    for (const HeldSaleItem& item : held.items) {
        const Product* product = item.available ? catalogue.findById(item.productId) : nullptr;
        const std::optional<qint64> quantity = wholeQuantity(item.quantity);
        // An item is skipped if it is marked unavailable, is not in the catalogue or has a
        // quantity below 1. The line takes the catalogue's Product, which is where the current
        // price comes from.
        if (product && quantity)
            lines.push_back(CartLine{*product, *quantity});
        else
            ++skipped;
    }
    m_lines = std::move(lines);
    discountInput = inputText(held.discountAmount);
    consumptionInput = inputText(held.consumptionCharge);
    paymentMethod = held.paymentMethod.value_or(cash);
    const QString bank = held.transferBank.value_or(QString());
    if (bank.isEmpty()) {
        selectedBank.reset();
        otherBankInput.clear();
    } else if (bankList().contains(bank)) {
        selectedBank = bank;
        otherBankInput.clear();
    } else {
        // A bank outside the list can only be shown as the "Other" choice with its name typed in,
        // so both fields are set together; the branches above clear the typed name so that an
        // earlier one does not linger.
        selectedBank = otherBank;
        otherBankInput = bank;
    }
    resumedHeldSaleId = held.id;
    // A different cart: a key made for the one it replaces must not name this one's charge.
    m_chargeKey.clear();
    return skipped;
}

} // namespace brisklane
