/*
 * Checks the sale cart without any window: its arithmetic, its text inputs, the JSON bodies it
 * builds for a sale or a hold, and the messages that block checkout. Most tests fill a cart, set
 * its public input fields as a cashier would type them, and read back an amount, a body or an
 * error. The tax rate is passed in on each call, and saleBody takes the total that amounts worked
 * out. Held sales go the other way: HeldSale::fromJson reads a record, and resume puts it into a
 * cart with products from the catalogue.
 */
#include "models/held_sale.h"
#include "models/product_catalogue.h"
#include "models/record_type_error.h"
#include "models/sale_cart.h"

#include <QtTest>

using namespace brisklane;

namespace {

Product product(const QString& id, double price, bool prescriptionOnly = false) {
    Product p;
    p.id = id;
    p.name = QStringLiteral("Product ") + id;
    p.sellingPrice = price;
    p.prescriptionOnly = prescriptionOnly;
    return p;
}

/// A cart of `quantity` × one product at `price`, with the given inputs.
SaleCart cartOf(double price, qint64 quantity, const QString& discount,
                const QString& consumption) {
    SaleCart cart;
    // A quantity of 0 gives an empty cart. It has to be skipped here, since add starts a line at
    // one and setQuantityText refuses 0, which would leave one item.
    if (quantity > 0) {
        cart.add(product("p1", price));
        cart.setQuantityText("p1", QString::number(quantity));
    }
    cart.discountInput = discount;
    cart.consumptionInput = consumption;
    return cart;
}

// Returns the keys in the order the object holds them, and callers compare whole lists, so the
// order is tested as well as the set. The expected lists are not alphabetical, so Json has to keep
// insertion order.
QStringList keysOf(const Json& body) {
    QStringList keys;
    for (const auto& [key, value] : body.items())
        keys << QString::fromStdString(key);
    return keys;
}

} // namespace

class SaleCartTest : public QObject {
    Q_OBJECT

private slots:
    void amounts_data();
    void amounts();
    void changeIsForCashWithSomethingTendered();
    void parsesOnlyFiniteDecimals_data();
    void parsesOnlyFiniteDecimals();
    void quantityTakesOnlyWholeNumbersAboveZero();
    void addingTheSameProductAddsToItsLine();
    void saleBodyKeysFollowThePayment_data();
    void saleBodyKeysFollowThePayment();
    void saleBodyCarriesTheResumedIdAndTrimmedReference();
    void holdBodyLabelsOnlyANonBlankNote();
    void checkoutErrorsComeInOrder();
    void splitPaymentTakesTheRestInCash_data();
    void splitPaymentTakesTheRestInCash();
    void chargeKeyLastsUntilTheCartIsCleared();
    void clearingKeepsThePaymentMethod();
    void resumeLeavesOutWhatCannotBeSold();
    void resumeTakesTheHeldInputs();
    void heldSaleReadsByTheRecordRules();
};

// The rows pin one chain: the discount comes off the subtotal but not below 0, VAT is taken on
// what is left and rounded to two places, and the consumption charge is added after tax.
void SaleCartTest::amounts_data() {
    QTest::addColumn<double>("price");
    QTest::addColumn<qint64>("quantity");
    QTest::addColumn<QString>("discount");
    QTest::addColumn<double>("taxRate");
    QTest::addColumn<QString>("consumption");
    QTest::addColumn<double>("subtotal");
    QTest::addColumn<double>("taxable");
    QTest::addColumn<double>("vat");
    QTest::addColumn<double>("total");

    // 2 × 1000 = 2000, less 150 is 1850; 7.5% of that is 138.75, and together they make 1988.75.
    QTest::newRow("worked example")
        << 1000.0 << qint64(2) << "150" << 7.5 << "0" << 2000.0 << 1850.0 << 138.75 << 1988.75;
    // 7.5% of 7 is 0.525, which must become 0.53; rounding halves to even would give 0.52.
    QTest::newRow("halves away from zero")
        << 7.0 << qint64(1) << "0" << 7.5 << "0" << 7.0 << 7.0 << 0.53 << 7.53;
    // 100 - 250 is held at 0, so there is no VAT either, but the consumption charge of 40 is still
    // due.
    QTest::newRow("discount above the subtotal")
        << 100.0 << qint64(1) << "250" << 7.5 << "40" << 100.0 << 0.0 << 0.0 << 40.0;
    QTest::newRow("letters count as 0")
        << 100.0 << qint64(1) << "ten" << 10.0 << "abc" << 100.0 << 100.0 << 10.0 << 110.0;
    QTest::newRow("empty counts as 0")
        << 100.0 << qint64(1) << "" << 10.0 << "" << 100.0 << 100.0 << 10.0 << 110.0;
    // Group separators are not understood: "1,000" is neither 1000 nor 1, so the discount and the
    // charge both drop out and the total stays 2000.
    QTest::newRow("thousands comma counts as 0")
        << 2000.0 << qint64(1) << "1,000" << 0.0 << "1,000" << 2000.0 << 2000.0 << 0.0 << 2000.0;
    // Spaces, tabs and line ends around a number are ignored: 100 - 20 + 5 = 85.
    QTest::newRow("blanks around a number") << 100.0 << qint64(1) << " 20 " << 0.0 << "\t5\n"
                                            << 100.0 << 80.0 << 0.0 << 85.0;
    // A rate of 0 adds no VAT but does not stop the sum: 1500 + 12.5 = 1512.5.
    QTest::newRow("settings not loaded")
        << 500.0 << qint64(3) << "0" << 0.0 << "12.5" << 1500.0 << 1500.0 << 0.0 << 1512.5;
    // The charge alone makes a total even with no lines, and it is rounded like the other amounts,
    // 10.005 to 10.01.
    QTest::newRow("empty cart: the consumption charge rounded")
        << 0.0 << qint64(0) << "0" << 7.5 << "10.005" << 0.0 << 0.0 << 0.0 << 10.01;
}

void SaleCartTest::amounts() {
    QFETCH(double, price);
    QFETCH(qint64, quantity);
    QFETCH(QString, discount);
    QFETCH(double, taxRate);
    QFETCH(QString, consumption);
    const SaleCart cart = cartOf(price, quantity, discount, consumption);
    const SaleAmounts a = cart.amounts(taxRate);
    QFETCH(double, subtotal);
    QFETCH(double, taxable);
    QFETCH(double, vat);
    QFETCH(double, total);
    QCOMPARE(a.subtotal, subtotal);
    QCOMPARE(a.taxable, taxable);
    QCOMPARE(a.taxAmount, vat);
    QCOMPARE(a.total, total);
    // The total is the rounded sum of the amounts reported beside it, so the figures on a receipt
    // add up.
    QCOMPARE(a.total, round2(a.taxable + a.taxAmount + a.consumptionCharge));
}

// The total is 1988.75, as in the worked example above, so 2000 tendered gives 11.25 back.
void SaleCartTest::changeIsForCashWithSomethingTendered() {
    SaleCart cart = cartOf(1000, 2, "150", "0");
    QCOMPARE(cart.change(7.5), 0.0); // nothing tendered yet
    cart.tenderedInput = "2000";
    QCOMPARE(cart.change(7.5), 11.25);
    cart.tenderedInput = "1000";
    QCOMPARE(cart.change(7.5), 0.0); // never negative
    cart.tenderedInput = "5000";
    // What was tendered stays in the cart when the method changes. Without a check of the method,
    // this would give 3011.25 back on a card sale.
    cart.paymentMethod = "CARD";
    QCOMPARE(cart.change(7.5), 0.0);
}

// Text that is not a finite decimal number counts as 0, so a typing slip cannot turn a total into
// infinity or not-a-number.
void SaleCartTest::parsesOnlyFiniteDecimals_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("decimal") << "12.5" << 12.5;
    // The sign is kept, so a caller that cannot take a negative amount has to check for it, as the
    // split payment does.
    QTest::newRow("signed") << "-3" << -3.0;
    QTest::newRow("leading point") << ".5" << 0.5;
    // Exponents are read here, whereas setQuantityText refuses "1e2".
    QTest::newRow("exponent") << "1e3" << 1000.0;
    QTest::newRow("inf") << "inf" << 0.0;
    QTest::newRow("nan") << "nan" << 0.0;
    QTest::newRow("Infinity") << "Infinity" << 0.0;
    // Well formed, but beyond the range of a double, so it would become infinity if the result
    // were not checked.
    QTest::newRow("overflow") << "1e400" << 0.0;
    QTest::newRow("hexadecimal") << "0x10" << 0.0;
    QTest::newRow("inner space") << "1 000" << 0.0;
    QTest::newRow("blank") << "   " << 0.0;
}

void SaleCartTest::parsesOnlyFiniteDecimals() {
    QFETCH(QString, text);
    QFETCH(double, value);
    QCOMPARE(parseAmount(text), value);
}

// The return value says whether the quantity changed. A refused text must leave the line as it
// was, so each bad input is followed by a look at the quantity, still 2 from the two adds.
void SaleCartTest::quantityTakesOnlyWholeNumbersAboveZero() {
    SaleCart cart;
    cart.add(product("p1", 10));
    cart.add(product("p1", 10));
    for (const QString text : {"0", "-3", "2.5", "", "seven", "1e2"}) {
        QVERIFY2(!cart.setQuantityText("p1", text), qPrintable(text));
        QCOMPARE(cart.lines().front().quantity, qint64(2));
    }
    QVERIFY(cart.setQuantityText("p1", " 7 "));
    QCOMPARE(cart.lines().front().quantity, qint64(7));
    // A valid number, but the line already holds 7, so nothing changes and the answer is false;
    // the next line gets the same answer because no line has that product.
    QVERIFY(!cart.setQuantityText("p1", "7"));
    QVERIFY(!cart.setQuantityText("missing", "3"));
}

// A repeated product raises the quantity of its line and keeps its place: a, b, a gives a × 2 and
// then b × 1. Removing takes the whole line, not one unit.
void SaleCartTest::addingTheSameProductAddsToItsLine() {
    SaleCart cart;
    cart.add(product("a", 1));
    cart.add(product("b", 2));
    cart.add(product("a", 1));
    QCOMPARE(cart.lines().size(), std::size_t(2));
    QCOMPARE(cart.lines()[0].product.id, QString("a"));
    QCOMPARE(cart.lines()[0].quantity, qint64(2));
    cart.remove("a");
    QCOMPARE(cart.lines().size(), std::size_t(1));
    QCOMPARE(cart.lines()[0].product.id, QString("b"));
}

void SaleCartTest::saleBodyKeysFollowThePayment_data() {
    QTest::addColumn<QString>("method");
    QTest::addColumn<std::optional<QString>>("bank");
    QTest::addColumn<QString>("otherBank");
    QTest::addColumn<QStringList>("keys");
    // The keys sent whatever the method, in the order of the body; each row adds what its method
    // needs.
    const QStringList base{"items", "discountAmount", "consumptionCharge", "paymentMethod"};
    // A bank is still selected from an earlier choice, but a cash sale must not send it.
    QTest::newRow("cash") << "CASH" << std::optional<QString>("GTBank") << ""
                          << base + QStringList{"amountTendered"};
    QTest::newRow("card") << "CARD" << std::optional<QString>("GTBank") << "" << base;
    QTest::newRow("transfer with a bank") << "TRANSFER" << std::optional<QString>("GTBank") << ""
                                          << base + QStringList{"transferBank"};
    // With no bank the key is left out, not sent as null.
    QTest::newRow("transfer without a bank")
        << "TRANSFER" << std::optional<QString>() << "" << base;
    // "Other" only stands for the typed name, so with a blank name there is no bank to send and
    // the key is left out.
    QTest::newRow("transfer to Other, name blank")
        << "TRANSFER" << std::optional<QString>("Other") << "   " << base;
    QTest::newRow("transfer to Other, named") << "TRANSFER" << std::optional<QString>("Other")
                                              << " Lapo MFB " << base + QStringList{"transferBank"};
}

void SaleCartTest::saleBodyKeysFollowThePayment() {
    QFETCH(QString, method);
    QFETCH(std::optional<QString>, bank);
    QFETCH(QString, otherBank);
    QFETCH(QStringList, keys);
    SaleCart cart = cartOf(250, 3, "10.5", "20");
    // Set for each row, so the rows without amountTendered show that the method, not an empty
    // field, keeps it out. The total is 739.50 + 55.46 + 20 = 814.96, which 900 covers.
    cart.tenderedInput = "900";
    cart.paymentMethod = method;
    cart.selectedBank = bank;
    cart.otherBankInput = otherBank;

    const Json body = cart.saleBody(cart.amounts(7.5).total);
    QCOMPARE(keysOf(body), keys);
    QCOMPARE(body["items"], Json::parse(R"([{"productId":"p1","quantity":3}])"));
    // The count has to be written as 3 and not 3.0; comparing JSON values alone would not tell the
    // two apart.
    QVERIFY(body["items"][0]["quantity"].is_number_integer());
    QCOMPARE(body["discountAmount"].get<double>(), 10.5);
    QCOMPARE(body["consumptionCharge"].get<double>(), 20.0);
    QCOMPARE(body["paymentMethod"].get<std::string>(), method.toStdString());
    // These checks are conditional only because the keys differ by row; the list compared above
    // has already settled whether each key should be there.
    if (body.contains("amountTendered"))
        QCOMPARE(body["amountTendered"].get<double>(), 900.0);
    if (body.contains("transferBank"))
        QCOMPARE(body["transferBank"].get<std::string>(),
                 bank == "Other" ? std::string("Lapo MFB") : bank->toStdString());
}

void SaleCartTest::saleBodyCarriesTheResumedIdAndTrimmedReference() {
    SaleCart cart;
    cart.add(product("rx", 50, true));
    cart.paymentMethod = "CARD";
    cart.prescriptionInput = "  RX-2231 ";
    cart.resumedHeldSaleId = "held-1";
    const Json body = cart.saleBody(cart.amounts(7.5).total);
    QCOMPARE(keysOf(body), QStringList({"items", "discountAmount", "consumptionCharge",
                                        "paymentMethod", "prescriptionRef", "heldSaleId"}));
    QCOMPARE(body["prescriptionRef"].get<std::string>(), std::string("RX-2231"));
    QCOMPARE(body["heldSaleId"].get<std::string>(), std::string("held-1"));

    // Clearing has to forget both the held sale and the reference, or the next customer's sale
    // would carry them.
    cart.clearAfterSale();
    cart.add(product("plain", 5));
    QVERIFY(!cart.saleBody(cart.amounts(7.5).total).contains("heldSaleId"));
    QVERIFY(!cart.saleBody(cart.amounts(7.5).total).contains("prescriptionRef"));
}

// Holding keeps what is needed to bring the cart back, including the bank of a transfer. The
// tendered amount and the id of an earlier held sale are set here to show that they are left out.
void SaleCartTest::holdBodyLabelsOnlyANonBlankNote() {
    SaleCart cart = cartOf(100, 1, "0", "0");
    cart.paymentMethod = "TRANSFER";
    cart.selectedBank = "Kuda";
    cart.tenderedInput = "500";
    cart.resumedHeldSaleId = "held-9";
    const QStringList base{"items", "discountAmount", "consumptionCharge", "paymentMethod",
                           "transferBank"};
    QCOMPARE(keysOf(cart.holdBody("  ")), base);
    const Json labelled = cart.holdBody("  Table 4 ");
    QCOMPARE(keysOf(labelled), base + QStringList{"label"});
    QCOMPARE(labelled["label"].get<std::string>(), std::string("Table 4"));
}

// One message is given at a time, in a fixed order: empty cart, then cash shortfall, then missing
// prescription reference. Each step below removes one cause so that the next shows.
void SaleCartTest::checkoutErrorsComeInOrder() {
    SaleCart cart;
    QCOMPARE(cart.checkoutError(7.5), QString("Add at least one item to the cart."));
    cart.add(product("rx", 100, true));
    QCOMPARE(cart.checkoutError(7.5), QString("Amount tendered is less than the total due."));
    // Exactly the total, 100 plus 7.5%; an equal amount is enough.
    cart.tenderedInput = "107.50";
    const QString prescription = "This sale includes a prescription-only item — enter a "
                                 "prescription/doctor reference.";
    QCOMPARE(cart.checkoutError(7.5), prescription);
    // Spaces alone do not count as a reference.
    cart.prescriptionInput = "   ";
    QCOMPARE(cart.checkoutError(7.5), prescription);
    cart.prescriptionInput = "RX-1";
    QCOMPARE(cart.checkoutError(7.5), std::nullopt);
    cart.tenderedInput.clear();
    cart.paymentMethod = "CARD"; // only cash checks what was tendered
    QCOMPARE(cart.checkoutError(7.5), std::nullopt);

    SaleCart free;
    free.add(product("gift", 0));
    QCOMPARE(free.checkoutError(7.5), std::nullopt); // nothing due, nothing to tender
}

// A cart of 1,000 at no tax, paid in parts: what the checkout says, the change, and the parts
// the body sends (method:amount[:bank], cash first) when it says nothing.
void SaleCartTest::splitPaymentTakesTheRestInCash_data() {
    QTest::addColumn<QString>("cardPart");
    QTest::addColumn<QString>("transferPart");
    QTest::addColumn<std::optional<QString>>("bank");
    QTest::addColumn<QString>("tendered");
    QTest::addColumn<std::optional<QString>>("error");
    QTest::addColumn<double>("change");
    QTest::addColumn<QStringList>("parts");
    const std::optional<QString> none;
    // The rest in cash is 1000 - 600.50 = 399.50, and 500 tendered gives 100.50 change.
    QTest::newRow("card and cash add up")
        << "600.50"
        << "" << none << "500" << none << 100.5 << QStringList{"CASH:399.5", "CARD:600.5"};
    // 1000 - 300 - 200 leaves 500 in cash, which the tendered amount meets exactly.
    QTest::newRow("card, transfer with its bank and cash")
        << "300"
        << "200" << std::optional<QString>("Kuda") << "500" << none << 0.0
        << QStringList{"CASH:500", "CARD:300", "TRANSFER:200:Kuda"};
    // The cash part is 0, so it is left out of the parts and an empty tendered field is accepted.
    QTest::newRow("all by card, no cash to tender")
        << "1000"
        << "" << none << "" << none << 0.0 << QStringList{"CARD:1000"};
    // One hundredth over is already too much, since the cash part would be negative.
    QTest::newRow("a part above the total")
        << "1000.01"
        << "" << none << ""
        << std::optional<QString>("The card and transfer parts come to more than the total.") << 0.0
        << QStringList{};
    // Each part is below the total, but 600 + 400.50 = 1000.50 is not, so the sum has to be
    // checked.
    QTest::newRow("parts above the total together")
        << "600"
        << "400.5" << std::optional<QString>("GTBank") << ""
        << std::optional<QString>("The card and transfer parts come to more than the total.") << 0.0
        << QStringList{};
    // The remaining 600 is covered, which leaves the missing bank as the cause of the error.
    QTest::newRow("a transfer without its bank")
        << ""
        << "400" << none << "600" << std::optional<QString>("Choose the bank of the transfer part.")
        << 0.0 << QStringList{};
    // The cash part is 600, so 599.99 is one hundredth short; the comparison is with that part and
    // not with the total of 1000.
    QTest::newRow("tendered below the cash part")
        << "400"
        << "" << none << "599.99"
        << std::optional<QString>("Amount tendered is less than the cash part of the payment.")
        << 0.0 << QStringList{};
    // An empty part and a part of 0 both count as not given. The whole amount is tendered, yet
    // this is refused, because a split needs at least one part that is not cash.
    QTest::newRow("no card or transfer part")
        << ""
        << "0" << none << "1000"
        << std::optional<QString>(
               "Enter the card part, the transfer part or both; the rest is cash.")
        << 0.0 << QStringList{};
    // The parts add up to 350, well within the total, so only a check of each sign catches this.
    QTest::newRow("a negative part")
        << "-50"
        << "400" << std::optional<QString>("Kuda") << "1000"
        << std::optional<QString>("A part of a split payment cannot be negative.") << 0.0
        << QStringList{};
}

void SaleCartTest::splitPaymentTakesTheRestInCash() {
    QFETCH(QString, cardPart);
    QFETCH(QString, transferPart);
    QFETCH(std::optional<QString>, bank);
    QFETCH(QString, tendered);
    QFETCH(std::optional<QString>, error);
    QFETCH(double, change);
    QFETCH(QStringList, parts);
    SaleCart cart = cartOf(250, 4, "0", "0");
    cart.paymentMethod = "SPLIT";
    cart.cardPartInput = cardPart;
    cart.transferPartInput = transferPart;
    cart.selectedBank = bank;
    cart.tenderedInput = tendered;

    QCOMPARE(cart.checkoutError(0), error);
    // The remaining checks are for a cart that may be charged; a row with an error has no parts to
    // compare.
    if (error)
        return;
    QCOMPARE(cart.change(0), change);
    const Json body = cart.saleBody(cart.amounts(0).total);
    QCOMPARE(body["paymentMethod"].get<std::string>(), std::string("SPLIT"));
    QVERIFY(!body.contains("transferBank")); // a part names its own bank
    QStringList sent;
    double sum = 0;
    for (const Json& part : body["payments"]) {
        // QString::number drops trailing zeros, so an amount of 500.0 reads "500" in the expected
        // parts.
        QString entry = QString::fromStdString(part["method"].get<std::string>()) + ":" +
                        QString::number(part["amount"].get<double>());
        if (part.contains("transferBank"))
            entry += ":" + QString::fromStdString(part["transferBank"].get<std::string>());
        sent << entry;
        sum += part["amount"].get<double>();
    }
    QCOMPARE(sent, parts);
    // The parts have to cover the total exactly, with no gap or overlap from working out the cash
    // part.
    QCOMPARE(round2(sum), 1000.0);
    // Only a cash part asks for what was tendered.
    QCOMPARE(body.contains("amountTendered"), parts.first().startsWith("CASH"));
}

// The key stays the same for repeated calls and for changes to the lines. Clearing the cart or
// resuming a held sale starts a new one.
void SaleCartTest::chargeKeyLastsUntilTheCartIsCleared() {
    SaleCart cart = cartOf(100, 1, "0", "0");
    const QString key = cart.chargeKey();
    // QUuid::fromString gives a null id for malformed text, so this proves that the key is a
    // well-formed UUID.
    QVERIFY(!QUuid::fromString(key).isNull());
    cart.add(product("p2", 5));
    QCOMPARE(cart.chargeKey(), key);
    cart.clearAfterSale();
    const QString next = cart.chargeKey();
    QVERIFY(next != key);
    // An id alone is enough for a held sale. It has no items here, so the empty catalogue does not
    // matter and the new key comes from resuming itself.
    cart.resume(HeldSale::fromJson(Json::parse(R"({"id": "h"})")), ProductCatalogue());
    QVERIFY(cart.chargeKey() != next);
}

// The inputs of one customer are reset, with the two amounts going back to "0" and not to empty
// text. The method stays, but its bank does not, so another transfer needs a bank chosen again.
void SaleCartTest::clearingKeepsThePaymentMethod() {
    SaleCart cart = cartOf(100, 1, "5", "7");
    cart.paymentMethod = "TRANSFER";
    cart.selectedBank = "Other";
    cart.otherBankInput = "Lapo";
    cart.tenderedInput = "1";
    cart.prescriptionInput = "x";
    cart.resumedHeldSaleId = "h";
    cart.clearAfterSale();
    QVERIFY(cart.isEmpty());
    QCOMPARE(cart.discountInput, QString("0"));
    QCOMPARE(cart.consumptionInput, QString("0"));
    QVERIFY(cart.tenderedInput.isEmpty() && cart.prescriptionInput.isEmpty() &&
            cart.otherBankInput.isEmpty());
    QCOMPARE(cart.selectedBank, std::nullopt);
    QCOMPARE(cart.resumedHeldSaleId, std::nullopt);
    QCOMPARE(cart.paymentMethod, QString("TRANSFER"));
}

void SaleCartTest::resumeLeavesOutWhatCannotBeSold() {
    const ProductCatalogue catalogue({product("kept", 12.5), product("sold-out", 30)});
    SaleCart cart;
    cart.add(product("old", 1));
    const HeldSale held = HeldSale::fromJson(Json::parse(R"({
        "id": "h1", "items": [
            {"productId": "sold-out", "quantity": 1, "available": false},
            {"productId": "deleted", "quantity": 2, "available": true}]})"));
    // One item is marked unavailable though the catalogue has it; the other is marked available
    // but is not in the catalogue. Both are left out and counted, and the line already in the cart
    // is gone too.
    QCOMPARE(cart.resume(held, catalogue), 2);
    QVERIFY(cart.isEmpty());
    // The held sale is remembered even though none of its items came back.
    QCOMPARE(cart.resumedHeldSaleId, QString("h1"));

    const HeldSale partial = HeldSale::fromJson(Json::parse(R"({
        "id": "h2", "items": [
            {"productId": "kept", "quantity": 2.9, "available": true},
            {"productId": "kept", "quantity": 0.5, "available": true}]})"));
    // Quantities are cut to whole numbers: 2.9 becomes 2, while 0.5 becomes 0 and is counted as
    // left out.
    QCOMPARE(cart.resume(partial, catalogue), 1);
    QCOMPARE(cart.lines().size(), std::size_t(1));
    QCOMPARE(cart.lines()[0].quantity, qint64(2));
    QCOMPARE(cart.lines()[0].product.sellingPrice, 12.5); // today's price
}

void SaleCartTest::resumeTakesTheHeldInputs() {
    const ProductCatalogue catalogue;
    // One cart serves the three calls, so a value that a later held sale does not name would show
    // up as a leftover from the one before.
    SaleCart cart;
    cart.tenderedInput = "100";
    cart.prescriptionInput = "RX";
    auto resume = [&](const char* json) {
        cart.resume(HeldSale::fromJson(Json::parse(json)), catalogue);
    };

    // This bank is not one of the listed choices, so the selection becomes "Other" and the name
    // goes to the text field; resolvedBank puts the two back together.
    resume(R"({"id":"a","discountAmount":150,"consumptionCharge":150.5,
               "paymentMethod":"TRANSFER","transferBank":"Lapo Microfinance"})");
    QCOMPARE(cart.discountInput, QString("150"));
    QCOMPARE(cart.consumptionInput, QString("150.5"));
    QCOMPARE(cart.paymentMethod, QString("TRANSFER"));
    QCOMPARE(cart.selectedBank, QString("Other"));
    QCOMPARE(cart.otherBankInput, QString("Lapo Microfinance"));
    QCOMPARE(cart.resolvedBank(), QString("Lapo Microfinance"));

    // The discount keeps the form it had in the JSON, "150.0" and not "150". The absent charge and
    // method fall back to "0" and cash, and a listed bank clears the typed name.
    resume(R"({"id":"b","discountAmount":150.0,"transferBank":"Kuda"})");
    QCOMPARE(cart.discountInput, QString("150.0"));
    QCOMPARE(cart.consumptionInput, QString("0"));
    QCOMPARE(cart.paymentMethod, QString("CASH"));
    QCOMPARE(cart.selectedBank, QString("Kuda"));
    QVERIFY(cart.otherBankInput.isEmpty());

    // A null amount reads as "0" and an empty bank name as no bank.
    resume(R"({"id":"c","discountAmount":null,"transferBank":""})");
    QCOMPARE(cart.discountInput, QString("0"));
    QCOMPARE(cart.selectedBank, std::nullopt);
    // The tendered and prescription inputs are the cashier's, not the held sale's.
    QCOMPARE(cart.tenderedInput, QString("100"));
    QCOMPARE(cart.prescriptionInput, QString("RX"));
}

// A null label reads as no label, whole numbers are accepted where a double is kept, and an absent
// discount stays a null JSON value, apart from 0.
void SaleCartTest::heldSaleReadsByTheRecordRules() {
    const HeldSale held = HeldSale::fromJson(Json::parse(R"({
        "id": "h", "label": null, "createdByName": "Ada", "estimatedTotal": 1075,
        "items": [{"productId": "p", "name": "Soap", "quantity": 3, "available": true}]})"));
    QCOMPARE(held.label, std::nullopt);
    QCOMPARE(held.items.size(), 1);
    QCOMPARE(held.items[0].quantity, 3.0);
    QVERIFY(held.items[0].available);
    QCOMPARE(held.estimatedTotal, 1075.0);
    QVERIFY(held.discountAmount.is_null());

    // A value of the wrong type is refused, not converted: a number as the id, an object for the
    // list, a quoted amount, and 1 in place of true.
    for (const char* broken :
         {R"({"id": 5})", R"({"id": "h", "items": {}})", R"({"id": "h", "discountAmount": "150"})",
          R"({"id": "h", "items": [{"productId": "p", "available": 1}]})"})
        QVERIFY_THROWS_EXCEPTION(RecordTypeError, HeldSale::fromJson(Json::parse(broken)));
}

// No widgets are used, so a core application without a display is enough.
QTEST_GUILESS_MAIN(SaleCartTest)
#include "test_sale_cart.moc"
