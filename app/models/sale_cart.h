#pragma once

#include "api/json.h"
#include "common/discount_choice.h"
#include "common/sale_amounts.h"
#include "common/wire_texts.h"
#include "models/product.h"

#include <QString>
#include <optional>
#include <vector>

namespace brisklane {

class ProductCatalogue;
struct HeldSale;

/// One line of the cart: a product and a whole quantity of at least 1.
struct CartLine {
    Product product;
    qint64 quantity = 1;
};

/// One part of a split payment: what the sale takes by one method.
struct PaymentPart {
    QString method; // CASH, CARD or TRANSFER
    double amount = 0;
    std::optional<QString> transferBank; // a transfer's, when it names one

    bool operator==(const PaymentPart&) const = default;
};

/// A decimal number read from typed text (an exponent allowed), blanks around allowed; anything
/// else, and a value that is not finite ("inf", "nan", "1e400"), is 0.
double parseAmount(const QString& text);

/// A whole number above 0 read from typed text, blanks around allowed; none for anything else.
std::optional<qint64> parseQuantity(const QString& text);

/// The cart of the sell screen: its lines, the cashier's inputs as typed, and every amount the
/// panel previews, recomputed from them on each call. No widgets: the panel shows it, the
/// screen charges and holds it.
class SaleCart {
public:
    // The cashier's inputs, exactly as typed.
    QString discountInput = QStringLiteral("0");
    QString consumptionInput = QStringLiteral("0");
    QString tenderedInput;
    QString prescriptionInput;
    QString otherBankInput;
    /// A split payment's card and transfer parts as typed; the rest of the total is cash. The
    /// transfer part's bank is the one chosen above.
    QString cardPartInput;
    QString transferPartInput;
    QString paymentMethod = QString::fromLatin1(wire::payments::cash);
    std::optional<QString> selectedBank;
    std::optional<QString> resumedHeldSaleId;

    /// The Idempotency-Key of this cart's charge: made on the first charge, kept through
    /// retries, forgotten when the cart is cleared.
    QString chargeKey();

    const std::vector<CartLine>& lines() const { return m_lines; }
    bool isEmpty() const { return m_lines.empty(); }

    /// One more of the product: its line's quantity goes up, or a new line goes last.
    void add(const Product& product);
    /// Sets the line's quantity when the text is a whole number above 0; otherwise nothing
    /// changes. Gives whether it changed.
    bool setQuantityText(const QString& productId, const QString& text);
    /// Removes the product's line.
    void remove(const QString& productId);

    double subtotal() const;
    double discount() const;
    double consumptionCharge() const;
    double tendered() const;
    /// Subtotal, discount, taxable base, VAT and total at the business tax rate (percent).
    SaleAmounts amounts(double taxRate) const;
    /// The discount the service gives this cart with these active rules: the cashier's, or the
    /// automatic rule it chooses.
    ChosenDiscount chosenDiscount(const std::vector<SpendThresholdRule>& rules) const;
    /// The amounts the service records for this cart with these active rules.
    SaleAmounts amounts(double taxRate, const std::vector<SpendThresholdRule>& rules) const;
    /// Change due to a cash customer: 0 unless paying cash (all or a split's cash part) with
    /// something tendered.
    double change(double taxRate) const;
    bool isSplit() const { return paymentMethod == QLatin1String(wire::payments::split); }
    /// A split payment's cash part of `total`: what the card and transfer parts leave, to the
    /// cent (negative when they come to more).
    double cashPart(double total) const;
    /// The parts of a split payment of `total` that take something: cash, card, transfer.
    std::vector<PaymentPart> splitParts(double total) const;
    /// The bank a transfer records: the typed name for "Other", else the chosen bank (or none).
    std::optional<QString> resolvedBank() const;
    bool needsPrescriptionRef() const;

    /// The first checkout refusal, in the order they are checked, or none.
    std::optional<QString> checkoutError(double taxRate) const;
    /// The createSale body, keys in the order the service expects, for a sale that comes to
    /// `total` (which only a split payment's parts need).
    Json saleBody(double total) const;
    /// The holdSale body; the note goes as "label" when it is not blank.
    Json holdBody(const QString& note) const;

    /// After a sale or a hold: no lines, inputs back to their start, the payment method kept.
    void clearAfterSale();
    /// Replaces the cart with a held sale's available lines at the catalogue's current prices
    /// and takes its inputs; gives how many of its items were left out.
    int resume(const HeldSale& held, const ProductCatalogue& catalogue);

private:
    /// The first refusal of a split payment of `total`, or none.
    std::optional<QString> splitError(double total) const;
    Json itemsJson() const;
    /// The members a sale and a hold share, in their order: items, amounts, payment method.
    void putPayment(Json& body) const;

    std::vector<CartLine> m_lines;
    QString m_chargeKey;
};

} // namespace brisklane
