/*
 * Drives a cart panel with key strokes and clicks and checks its link to the cart in both
 * directions. Input typed or clicked in the panel must end up in the SaleCart, while a change made
 * straight on the cart must show in the labels and inputs after refresh(). Each test slot builds
 * its own PanelFixture, so the slots share no state and can run in any order. Several tests reuse
 * one sum: two items at 1,000 less a discount of 150 give 1,850, 7.5 % VAT adds 138.75, and the
 * total is 1,988.75.
 */
#include "components/error_banner.h"
#include "models/sale_cart.h"
#include "screens/sell/cart_panel.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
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

/// A shown panel on its own cart, at 7.5 % VAT in naira.
struct PanelFixture {
    PanelFixture() {
        panel.setContext(QStringLiteral("₦"), 7.5);
        panel.resize(380, 900);
        panel.show();
        // A widget gets keyboard focus only in an active window, and the focus check on the
        // discount input depends on that, so the fixture waits here.
        QVERIFY(QTest::qWaitForWindowActive(&panel));
    }

    // Searches the whole widget tree by object name and returns the first match, or null when
    // there is none. The callers use the result unchecked, so renaming an object in the panel
    // breaks these tests at run time, not at build time.
    template <typename T = QWidget> T* child(const char* name) const {
        return panel.findChild<T*>(QString::fromLatin1(name));
    }
    QString text(const char* name) const { return child<QLabel>(name)->text(); }
    // Asks whether the widget would be visible if the panel were, so the answer depends on the
    // hide and show calls inside the panel and not on the state of the window.
    bool shown(const char* name) const { return child(name)->isVisibleTo(&panel); }

    // Cart and panel are updated in two steps because the panel is told of outside changes by
    // refresh().
    void add(const Product& p) {
        cart.add(p);
        panel.refresh();
    }

    /// Chooses an entry of a drop-down as the cashier would.
    void choose(const char* comboName, const QString& entry) const {
        // Returns void because QVERIFY leaves the function with a plain return when it fails.
        auto* combo = child<QComboBox>(comboName);
        const int index = combo->findText(entry);
        QVERIFY(index >= 0);
        combo->setCurrentIndex(index);
        // setCurrentIndex() does not emit activated(), which Qt reserves for a choice by the user,
        // so the signal is sent by hand for handlers connected to it.
        emit combo->activated(index);
    }

    /// Replaces an input's text by typing, as the cashier would.
    static void retype(QLineEdit* input, const QString& text) {
        // Works by real key events, so the input signals a change after the Backspace and after
        // each character. An empty text sends no further keys and leaves the field blank.
        input->setFocus();
        input->selectAll();
        QTest::keyClick(input, Qt::Key_Backspace);
        QTest::keyClicks(input, text);
    }

    // Must stay declared before the panel: members are built in this order and destroyed in
    // reverse, so the cart outlives the panel that works on it.
    SaleCart cart;
    CartPanel panel{cart};
};

} // namespace

class CartPanelTest : public QObject {
    Q_OBJECT

private slots:
    void quantityTakesOnlyWholeNumbersAboveZero();
    void showsTheAmountsAndTheVatRate();
    void typingADiscountKeepsTheInputAndMovesTheTotal();
    void cashShowsTenderedAndChangeDue();
    void transferOffersTheBanksAndANameForOther();
    void prescriptionInputFollowsThePrescriptionLine();
    void buttonsNeedALineAndNoSaleRunning();
    void titleAndHeldButtonFollowTheCart();
};

void CartPanelTest::quantityTakesOnlyWholeNumbersAboveZero() {
    PanelFixture f;
    f.add(product("p1", 1000));
    f.add(product("p1", 1000));
    QSignalSpy edited(&f.panel, &CartPanel::cartEdited);
    // This pointer is used until the end of the test, across several refreshes, so the panel has
    // to update an existing line in place instead of building a new widget for it.
    auto* quantity = f.child<QWidget>("cartLine")->findChild<QLineEdit*>("lineQuantity");
    QCOMPARE(quantity->text(), QString("2"));

    // Each text must stay typeable yet leave the stored 2 alone. "2.5" passes through "2" on the
    // way, which equals the stored quantity and so must not count as an edit either.
    for (const QString typed : {"0", "-3", "2.5", ""}) {
        PanelFixture::retype(quantity, typed);
        QCOMPARE(f.cart.lines().front().quantity, qint64(2));
        QTest::keyClick(quantity, Qt::Key_Return); // leaving the field shows the stored quantity
        QCOMPARE(quantity->text(), QString("2"));
    }
    QCOMPARE(edited.count(), 0);

    // Clearing the field first gives an empty text, which is ignored, so the single key "7"
    // accounts for the one signal.
    PanelFixture::retype(quantity, "7");
    QCOMPARE(f.cart.lines().front().quantity, qint64(7));
    QCOMPARE(edited.count(), 1);
    QCOMPARE(f.child<QWidget>("cartLine")->findChild<QLabel*>("lineAmount")->text(),
             QString("₦7,000.00"));
    QCOMPARE(f.text("subtotalValue"), QString("₦7,000.00"));

    // A line added elsewhere (a scan) shows in the field after the refresh.
    f.add(product("p1", 1000));
    QCOMPARE(quantity->text(), QString("8"));
}

void CartPanelTest::showsTheAmountsAndTheVatRate() {
    PanelFixture f;
    QCOMPARE(f.text("vatLabel"), QString("VAT (7.5%)"));
    f.add(product("p1", 1000));
    // Writing to the cart directly does not touch the widgets; the refresh below brings quantity
    // and discount into view together.
    f.cart.setQuantityText("p1", "2");
    f.cart.discountInput = "150";
    f.panel.refresh();
    QCOMPARE(f.child<QLineEdit>("discountInput")->text(), QString("150"));
    QCOMPARE(f.text("subtotalValue"), QString("₦2,000.00"));
    QCOMPARE(f.text("vatValue"), QString("₦138.75"));
    QCOMPARE(f.text("totalValue"), QString("₦1,988.75"));
    QCOMPARE(f.child<QWidget>("cartLine")->findChild<QLabel*>("lineName")->text(),
             QString("Product p1"));

    // A new context must redraw the amounts by itself, as no refresh follows. Without VAT the
    // total is 2,000 - 150 = 1,850.
    f.panel.setContext(QStringLiteral("GH₵"), 0); // settings not loaded: no VAT
    QCOMPARE(f.text("vatLabel"), QString("VAT (0.0%)"));
    QCOMPARE(f.text("totalValue"), QString("GH₵1,850.00"));
}

void CartPanelTest::typingADiscountKeepsTheInputAndMovesTheTotal() {
    PanelFixture f;
    f.add(product("p1", 1000));
    f.cart.setQuantityText("p1", "2");
    // The sell screen may refresh on every edit: typing must survive that too.
    QObject::connect(&f.panel, &CartPanel::cartEdited, &f.panel, &CartPanel::refresh);
    auto* discount = f.child<QLineEdit>("discountInput");
    PanelFixture::retype(discount, "15");
    // (2,000 - 15) x 1.075 = 2,133.875, shown rounded to 2,133.88.
    QCOMPARE(f.text("totalValue"), QString("₦2,133.88"));
    QTest::keyClicks(discount, "0");

    // The same widget must still be there with focus and caret, since a refresh that rebuilt the
    // input would cut the cashier off after the first digit.
    QCOMPARE(f.child<QLineEdit>("discountInput"), discount);
    QVERIFY(discount->hasFocus());
    QCOMPARE(discount->cursorPosition(), 3);
    QCOMPARE(f.cart.discountInput, QString("150"));
    QCOMPARE(f.text("totalValue"), QString("₦1,988.75"));
    QCOMPARE(f.child<QPushButton>("chargeButton")->text(), QString("Charge ₦1,988.75"));

    PanelFixture::retype(f.child<QLineEdit>("consumptionInput"), "1,000"); // not a number: 0
    QCOMPARE(f.text("totalValue"), QString("₦1,988.75"));
}

void CartPanelTest::cashShowsTenderedAndChangeDue() {
    PanelFixture f;
    f.add(product("p1", 1000));
    f.cart.setQuantityText("p1", "2");
    f.cart.discountInput = "150";
    f.panel.refresh();
    // No payment method is chosen in this test, so these checks also pin cash as the method of a
    // new cart.
    QVERIFY(f.shown("tenderedInput"));
    QVERIFY(!f.shown("changeDueLabel"));
    QVERIFY(!f.shown("bankCombo"));

    PanelFixture::retype(f.child<QLineEdit>("tenderedInput"), "2000");
    QVERIFY(f.shown("changeDueLabel"));
    // 2,000 - 1,988.75 = 11.25.
    QCOMPARE(f.text("changeDueLabel"), QString("Change due: ₦11.25"));
    // Too little money shows as zero change, not as a negative amount.
    PanelFixture::retype(f.child<QLineEdit>("tenderedInput"), "500");
    QCOMPARE(f.text("changeDueLabel"), QString("Change due: ₦0.00"));
}

void CartPanelTest::transferOffersTheBanksAndANameForOther() {
    PanelFixture f;
    f.add(product("p1", 100));
    f.choose("paymentMethodCombo", "Transfer");
    // The cart stores an upper-case code while the drop-down shows "Transfer".
    QCOMPARE(f.cart.paymentMethod, QString("TRANSFER"));
    QVERIFY(!f.shown("tenderedInput"));
    QVERIFY(f.shown("bankCombo"));
    QCOMPARE(f.child<QComboBox>("bankCombo")->count(), 21);
    // An index of -1 means no entry is selected, so the cashier has to pick a bank instead of
    // getting the first one by default.
    QCOMPARE(f.child<QComboBox>("bankCombo")->currentIndex(), -1);
    QVERIFY(!f.shown("otherBankInput"));

    f.choose("bankCombo", "Other");
    QVERIFY(f.shown("otherBankInput"));
    PanelFixture::retype(f.child<QLineEdit>("otherBankInput"), "  Lapo MFB ");
    // Blanks around the typed name are dropped when the cart resolves the bank.
    QCOMPARE(f.cart.resolvedBank(), QString("Lapo MFB"));

    f.choose("bankCombo", "Kuda");
    QVERIFY(!f.shown("otherBankInput"));
    // A bank from the list takes precedence again, although a name was typed for "Other" before.
    QCOMPARE(f.cart.resolvedBank(), QString("Kuda"));

    // A cleared cart keeps the method and forgets the bank.
    f.cart.clearAfterSale();
    f.panel.refresh();
    QCOMPARE(f.child<QComboBox>("paymentMethodCombo")->currentText(), QString("Transfer"));
    QCOMPARE(f.child<QComboBox>("bankCombo")->currentIndex(), -1);
}

void CartPanelTest::prescriptionInputFollowsThePrescriptionLine() {
    PanelFixture f;
    f.add(product("plain", 10));
    QVERIFY(!f.shown("prescriptionInput"));
    f.add(product("rx", 50, true));
    QVERIFY(f.shown("prescriptionInput"));

    const auto lines = f.panel.findChildren<QWidget*>("cartLine");
    QCOMPARE(lines.size(), 2);
    // The lines follow the order of adding, so index 1 is the prescription item.
    QTest::mouseClick(lines[1]->findChild<QToolButton*>("lineRemove"), Qt::LeftButton);
    QVERIFY(!f.shown("prescriptionInput"));
    QCOMPARE(f.cart.lines().size(), std::size_t(1));
    // The cart is changed at once, but the line's widget may go only when the event loop runs,
    // hence the retrying comparison.
    QTRY_COMPARE(f.panel.findChildren<QWidget*>("cartLine").size(), 1);
}

void CartPanelTest::buttonsNeedALineAndNoSaleRunning() {
    PanelFixture f;
    auto* hold = f.child<QPushButton>("holdButton");
    auto* charge = f.child<QPushButton>("chargeButton");
    QVERIFY(f.shown("emptyCartLabel"));
    QCOMPARE(f.text("emptyCartLabel"), QString("Cart is empty."));
    QVERIFY(!hold->isEnabled() && !charge->isEnabled());

    f.add(product("p1", 10));
    QVERIFY(!f.shown("emptyCartLabel"));
    QVERIFY(hold->isEnabled() && charge->isEnabled());
    QSignalSpy charged(&f.panel, &CartPanel::chargeClicked);
    QTest::mouseClick(charge, Qt::LeftButton);
    QCOMPARE(charged.count(), 1);

    f.panel.setBusy(true);
    QCOMPARE(charge->text(), QString("Processing…"));
    QVERIFY(!hold->isEnabled() && !charge->isEnabled());
    f.panel.setBusy(false);
    // The amount has to come back after the busy text: 10 x 1.075 = 10.75.
    QCOMPARE(charge->text(), QString("Charge ₦10.75"));
    QVERIFY(hold->isEnabled() && charge->isEnabled());

    f.panel.setError(QString("Amount tendered is less than the total due."));
    QVERIFY(f.shown("cartError"));
    f.panel.setError(std::nullopt);
    QVERIFY(!f.shown("cartError"));
}

void CartPanelTest::titleAndHeldButtonFollowTheCart() {
    PanelFixture f;
    auto* held = f.child<QPushButton>("heldSalesButton");
    QCOMPARE(held->text(), QString("Held sales"));
    f.panel.setHeldCount(3);
    QCOMPARE(held->text(), QString("Held (3)"));
    // Zero returns to the plain caption instead of showing "Held (0)".
    f.panel.setHeldCount(0);
    QCOMPARE(held->text(), QString("Held sales"));

    QCOMPARE(f.text("cartTitle"), QString("Cart"));
    f.cart.resumedHeldSaleId = "h1";
    f.panel.refresh();
    QCOMPARE(f.text("cartTitle"), QString("Cart (resumed)"));
}

// The Q_OBJECT class is defined in a .cpp, so its moc file has to be included after it.
QTEST_MAIN(CartPanelTest)
#include "test_cart_panel.moc"
