/*
 * Opens the dialogs around a sale and checks what they show and how they close: the receipt after
 * payment, the saved sale's details, the list of held sales, the note for a hold and the yes-or-no
 * question. Receipts are built from one sample JSON, which tests copy and alter, and their rows
 * are found by label text. Closing is checked through QDialog::finished, the dialog's result and
 * its choice accessors. Tests of popups with a parent wait for that window to become active before
 * opening the dialog.
 */
#include "api/json.h"
#include "components/confirm_dialog.h"
#include "core_await.h"
#include "models/receipt_print.h"
#include "models/sale_record.h"
#include "screens/reports/sale_detail_dialog.h"
#include "screens/sell/held_sales_dialog.h"
#include "screens/sell/hold_sale_dialog.h"
#include "screens/sell/sale_success_dialog.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>
#include <memory>

using namespace brisklane;
using namespace brisklane::testing;

namespace {

/// A cash receipt as the service sends it, with the rule name the till adds.
Json cashReceipt() {
    // The figures agree: 2 × 500 + 2.5 × 1000 = 3500, plus 262.50 VAT is 3762.50, and 4000
    // tendered leaves 237.50. Both shop names are present so that a test can see which one wins,
    // and there is no daily total.
    return Json::parse(R"({
        "id": "s1",
        "items": [{"productId": "p1", "name": "Soap", "quantity": 2, "unitPrice": 500,
                   "lineTotal": 1000},
                  {"productId": "p2", "name": "Rice", "quantity": 2.5, "unitPrice": 1000,
                   "lineTotal": 2500.0}],
        "subtotal": 3500, "discountAmount": 0, "appliedDiscountRule": null, "taxAmount": 262.5,
        "consumptionCharge": 0, "total": 3762.5, "paymentMethod": "CASH",
        "amountTendered": 4000, "changeDue": 237.5, "transferBank": null,
        "cashierName": "Ada Obi", "deviceId": "till-100200", "createdAt": "2026-12-15T09:41:07+01:00",
        "tenantName": "Mama Put", "businessName": "Other name", "companyPhone": "0800 000 0000",
        "companyEmail": "", "returnPolicy": "No refunds after 7 days.", "currencySymbol": "₦"})");
}

// Matches the whole text and searches nested widgets. Labels in a hidden widget are found too, so
// a hit shows that the label exists, not that it can be seen.
QLabel* labelWithText(const QWidget& root, const QString& text) {
    for (QLabel* label : root.findChildren<QLabel*>())
        if (label->text() == text)
            return label;
    return nullptr;
}

/// The value beside a receipt row's label, or a null text when there is no such row.
QString rowValue(const QWidget& dialog, const QString& label) {
    // A row's label and value share a parent widget, and the value is the child named rowValue.
    // The text has to belong to such a row; for another label of the dialog there is no value to
    // read.
    const QLabel* found = labelWithText(dialog, label);
    return found ? found->parentWidget()->findChild<QLabel*>("rowValue")->text() : QString();
}

// Compares the start only, because a discount label may go on with the name of its rule.
bool hasRowStartingWith(const QWidget& dialog, const QString& start) {
    const auto labels = dialog.findChildren<QLabel*>();
    return std::ranges::any_of(labels,
                               [&](const QLabel* l) { return l->text().startsWith(start); });
}

QPushButton* button(const QWidget& root, const char* name) {
    return root.findChild<QPushButton*>(QString::fromLatin1(name));
}

} // namespace

class SaleDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void receiptShowsTheSaleAsRecorded();
    void cardAndTransferSalesShowNoCash();
    void discountRowNamesTheRule();
    void amountsSentAsNullShowAsZeroNeverAsNull();
    void countsDownAndClosesItselfAfterFiveSeconds();
    void newSaleClosesAtOnceAndNothingFiresLater();
    void clickOutsideCloses();
    void heldSalesDialogOffersResumeAndDiscard();
    void holdDialogTakesTheNoteOnEnter();
    void confirmActionDeclinesUnlessAccepted();
};

void SaleDialogsTest::receiptShowsTheSaleAsRecorded() {
    SaleSuccessDialog dialog(cashReceipt());
    QCOMPARE(dialog.findChild<QLabel*>("saleCompleteTitle")->text(), QString("Sale complete"));
    // The print's line shows once the till knows what became of it.
    const auto* print = dialog.findChild<QLabel*>("receiptPrintStatus");
    // The dialog has not been opened, so isVisible would be false for each label in it. isHidden
    // reads the label's own state and can be checked without showing the dialog.
    QVERIFY(print && print->isHidden());
    dialog.showPrint({ReceiptPrint::Stage::notPrinted, "timed out"});
    QCOMPARE(print->text(), QString("Receipt not printed: timed out"));
    QVERIFY(!print->isHidden());
    // The tenant name goes before the business name when both are filled in.
    QCOMPARE(dialog.findChild<QLabel*>("businessName")->text(), QString("Mama Put"));
    QVERIFY(labelWithText(dialog, "0800 000 0000"));
    QVERIFY(labelWithText(dialog, "2026-12-15T09:41:07+01:00"));
    QCOMPARE(rowValue(dialog, "2 × Soap"), QString("₦1,000.00"));
    QCOMPARE(rowValue(dialog, "2.5 × Rice"), QString("₦2,500.00"));
    QCOMPARE(rowValue(dialog, "Subtotal"), QString("₦3,500.00"));
    QCOMPARE(rowValue(dialog, "VAT"), QString("₦262.50"));
    QCOMPARE(rowValue(dialog, "Total"), QString("₦3,762.50"));
    QCOMPARE(rowValue(dialog, "Tendered"), QString("₦4,000.00"));
    QCOMPARE(rowValue(dialog, "Change"), QString("₦237.50"));
    // A discount or consumption charge of 0 and a bank of null get no row at all, instead of a row
    // with an empty value.
    QVERIFY(!hasRowStartingWith(dialog, "Discount"));
    QVERIFY(!labelWithText(dialog, "Consumption charge"));
    QVERIFY(!labelWithText(dialog, "Bank"));
    QVERIFY(labelWithText(dialog, "Cashier: Ada Obi"));
    QVERIFY(labelWithText(dialog, "Device: till-100200"));
    QVERIFY(labelWithText(dialog, "No refunds after 7 days."));
    QVERIFY(labelWithText(dialog, "Powered by Brisklane"));
    QVERIFY(!hasRowStartingWith(dialog, "Sales today"));

    Json other = cashReceipt();
    // An empty name counts like an absent one, so with neither shop name left the heading falls
    // back to the application's own.
    other["tenantName"] = "";
    other.erase("businessName");
    // A daily total of 0 is still shown, unlike a discount of 0; the line is left out when the key
    // is absent, as in the first receipt.
    other["cashierDailyTotal"] = 0;
    other["currencySymbol"] = "GH₵";
    SaleSuccessDialog fallback(other);
    QCOMPARE(fallback.findChild<QLabel*>("businessName")->text(), QString("Brisklane"));
    QVERIFY(labelWithText(fallback, "Sales today: GH₵0.00"));
    QCOMPARE(rowValue(fallback, "Total"), QString("GH₵3,762.50"));

    // The tenant name is still empty here, so the business name is used. Without a currency symbol
    // in the receipt, the amounts fall back to ₦.
    other["businessName"] = "Chop Life";
    other.erase("currencySymbol");
    SaleSuccessDialog named(other);
    QCOMPARE(named.findChild<QLabel*>("businessName")->text(), QString("Chop Life"));
    QCOMPARE(rowValue(named, "Total"), QString("₦3,762.50"));
}

void SaleDialogsTest::cardAndTransferSalesShowNoCash() {
    Json card = cashReceipt();
    card["paymentMethod"] = "CARD";
    // Amounts that do not apply are null here, as cash ones are for a card. The rows disappear
    // because of the method: a cash sale with the same nulls shows them as 0.
    card["amountTendered"] = nullptr;
    card["changeDue"] = nullptr;
    SaleSuccessDialog cardDialog(card);
    QVERIFY(!labelWithText(cardDialog, "Tendered"));
    QVERIFY(!labelWithText(cardDialog, "Change"));

    // Copied from the card receipt, so the cash amounts are still null.
    Json transfer = card;
    transfer["paymentMethod"] = "TRANSFER";
    transfer["transferBank"] = "GTBank";
    transfer["consumptionCharge"] = 300;
    SaleSuccessDialog transferDialog(transfer);
    QCOMPARE(rowValue(transferDialog, "Bank"), QString("GTBank"));
    QCOMPARE(rowValue(transferDialog, "Consumption charge"), QString("₦300.00"));
    QVERIFY(!labelWithText(transferDialog, "Tendered"));
}

void SaleDialogsTest::discountRowNamesTheRule() {
    Json receipt = cashReceipt();
    receipt["appliedDiscountRule"] = "Weekend promo";
    SaleSuccessDialog none(receipt); // a rule name without a discount shows nothing
    QVERIFY(!hasRowStartingWith(none, "Discount"));

    // The same rule name now appears in the row's label, and the amount has its minus sign before
    // the currency symbol.
    receipt["discountAmount"] = 150;
    SaleSuccessDialog ruled(receipt);
    QCOMPARE(rowValue(ruled, "Discount (Weekend promo)"), QString("-₦150.00"));

    // A discount without a rule keeps the plain label.
    receipt["appliedDiscountRule"] = nullptr;
    SaleSuccessDialog typed(receipt);
    QCOMPARE(rowValue(typed, "Discount"), QString("-₦150.00"));
}

// JSON has no infinity: a service that computed one writes null, which the till shows as 0.
void SaleDialogsTest::amountsSentAsNullShowAsZeroNeverAsNull() {
    Json receipt = cashReceipt();
    for (const char* key : {"subtotal", "discountAmount", "taxAmount", "consumptionCharge", "total",
                            "amountTendered", "changeDue", "cashierDailyTotal"})
        receipt[key] = nullptr;
    receipt["items"][0]["quantity"] = nullptr;
    receipt["items"][0]["lineTotal"] = nullptr;
    SaleSuccessDialog shown(receipt);
    // A null quantity leaves its place empty, so the label starts with the space before the sign.
    QCOMPARE(rowValue(shown, " × Soap"), QString("₦0.00"));
    QCOMPARE(rowValue(shown, "Total"), QString("₦0.00"));
    // The method is still cash, so the row is there and has to show a value.
    QCOMPARE(rowValue(shown, "Change"), QString("₦0.00"));

    receipt["cashier"] = nullptr;
    SaleDetailDialog detail(SaleRecord::fromJson(receipt), "₦");
    QCOMPARE(rowValue(detail, "Total"), QString("₦0.00"));
    // Looks through the labels of both dialogs, not just the rows read above, for a null that was
    // turned into text.
    for (const QDialog* dialog : std::initializer_list<const QDialog*>{&shown, &detail})
        for (const QLabel* label : dialog->findChildren<QLabel*>())
            QVERIFY2(!label->text().contains("null"), qPrintable(label->text()));
}

void SaleDialogsTest::countsDownAndClosesItselfAfterFiveSeconds() {
    // On its own: a popup closes whenever another window becomes active, and a busy machine
    // can activate a parent window late, which would cut the countdown short.
    const auto dialog = std::make_unique<SaleSuccessDialog>(cashReceipt());
    QSignalSpy finished(dialog.get(), &QDialog::finished);
    // Started before the dialog opens, so the time measured covers the whole countdown.
    QElapsedTimer clock;
    clock.start();
    dialog->open();
    auto* newSale = button(*dialog, "newSaleButton");
    QCOMPARE(newSale->text(), QString("New sale · closes in 5s"));
    // A step takes about a second; the limit of 1.5 seconds allows for a slow machine without
    // letting a stalled countdown pass.
    QTRY_COMPARE_WITH_TIMEOUT(newSale->text(), QString("New sale · closes in 4s"), 1500);
    QTRY_COMPARE_WITH_TIMEOUT(newSale->text(), QString("New sale · closes in 3s"), 1500);
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->isVisible(), 5000);
    // Shows that the dialog did not close early. The missing tenth of a second allows for timers
    // that fire slightly ahead of time.
    QVERIFY2(clock.elapsed() >= 4900, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(finished.count(), 1);
}

void SaleDialogsTest::newSaleClosesAtOnceAndNothingFiresLater() {
    QWidget window;
    window.resize(800, 600);
    window.show();
    // The window must be active first: its late activation would close the popup early.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto* dialog = new SaleSuccessDialog(cashReceipt(), &window);
    QSignalSpy finished(dialog, &QDialog::finished);
    dialog->open();
    // Waiting for the first step makes sure that the countdown is running when the button is
    // clicked.
    QTRY_COMPARE_WITH_TIMEOUT(dialog->countdown(), 4, 1500);
    QTest::mouseClick(button(*dialog, "newSaleButton"), Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(finished.count(), 1);

    QTest::qWait(4500); // past the moment the close timer would have fired
    QCOMPARE(finished.count(), 1);
    // The number stands still, so the countdown stopped along with the close timer. The dialog is
    // read long after it closed, which needs it to stay alive until its parent window goes.
    QCOMPARE(dialog->countdown(), 4);
}

void SaleDialogsTest::clickOutsideCloses() {
    QWidget window;
    window.resize(900, 900);
    window.show();
    // The window must be active first: its late activation would close the popup early.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* dialog = new SaleSuccessDialog(cashReceipt(), &window);
    QSignalSpy finished(dialog, &QDialog::finished);
    dialog->open();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    // A popup receives clicks made outside it, with positions in its own coordinates. The window's
    // corner is therefore converted to those and the click is sent to the dialog.
    const QPoint outside = dialog->mapFromGlobal(window.mapToGlobal(QPoint(5, 5)));
    // Guards the test itself: if the dialog ever covered that corner, the click would land inside
    // and prove nothing.
    QVERIFY(!dialog->rect().contains(outside));
    QTest::mouseClick(dialog, Qt::LeftButton, {}, outside);
    QTRY_VERIFY(!dialog->isVisible());
    QCOMPARE(finished.count(), 1);
}

void SaleDialogsTest::heldSalesDialogOffersResumeAndDiscard() {
    HeldSalesDialog empty({}, "₦");
    QVERIFY(labelWithText(empty, "Nothing held right now."));

    const QList<HeldSale> sales{
        HeldSale::fromJson(Json::parse(R"({"id": "h1", "label": "Table 4", "createdByName": "Ada",
            "estimatedTotal": 1075.5, "items": [{"productId": "a", "quantity": 1, "available": true},
                                                {"productId": "b", "quantity": 2, "available": true}]})")),
        HeldSale::fromJson(Json::parse(R"({"id": "h2", "label": null, "createdByName": "Bola",
            "estimatedTotal": 20, "items": [{"productId": "a", "quantity": 1, "available": false}]})")),
    };
    // Lists a card's texts in child order, so the comparisons below also fix the order of the
    // label, the summary and the total.
    auto texts = [](const QWidget& card) {
        QStringList all;
        for (const QLabel* label : card.findChildren<QLabel*>())
            all << label->text();
        return all;
    };

    HeldSalesDialog resume(sales, "₦");
    const auto cards = resume.findChildren<QPushButton*>("heldSaleCard");
    QCOMPARE(cards.size(), 2);
    // The summary counts lines and not units: quantities of 1 and 2 make 2 items.
    QCOMPARE(texts(*cards[0]), QStringList({"Table 4", "2 item(s) · by Ada", "₦1,075.50"}));
    // A sale without a label gets a general heading, and it is offered even though its one item is
    // no longer available.
    QCOMPARE(texts(*cards[1]), QStringList({"Held sale", "1 item(s) · by Bola", "₦20.00"}));
    QCOMPARE(cards[1]->findChild<QToolButton*>("discardButton")->toolTip(), QString("Discard"));
    QSignalSpy resumed(&resume, &QDialog::finished);
    resume.open();
    // The click goes to the card itself, away from the discard button inside it, and closes the
    // dialog with that sale as the choice.
    QTest::mouseClick(cards[1], Qt::LeftButton, {}, QPoint(20, 10));
    QCOMPARE(resumed.count(), 1);
    QCOMPARE(resume.resumeChoice()->id, QString("h2"));
    QCOMPARE(resume.discardChoice(), std::nullopt);

    HeldSalesDialog discard(sales, "₦");
    discard.open();
    // The discard button sits inside the card, so its click must not also count as choosing the
    // card; that is why the resume choice is checked to be empty.
    QTest::mouseClick(
        discard.findChildren<QPushButton*>("heldSaleCard")[0]->findChild<QToolButton*>(
            "discardButton"),
        Qt::LeftButton);
    QVERIFY(!discard.isVisible());
    QCOMPARE(discard.discardChoice(), QString("h1"));
    QVERIFY(!discard.resumeChoice());

    HeldSalesDialog closed(sales, "₦");
    closed.open();
    QTest::mouseClick(button(closed, "closeButton"), Qt::LeftButton);
    // Closing without a choice rejects the dialog and leaves both choices empty, so a caller can
    // tell it from either action.
    QCOMPARE(closed.result(), int(QDialog::Rejected));
    QVERIFY(!closed.resumeChoice() && !closed.discardChoice());
}

void SaleDialogsTest::holdDialogTakesTheNoteOnEnter() {
    HoldSaleDialog dialog;
    QSignalSpy finished(&dialog, &QDialog::finished);
    dialog.open();
    // A field can have keyboard focus only in the active window, so the focus check has to wait
    // for this.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto* note = dialog.findChild<QLineEdit*>("holdNoteInput");
    QVERIFY(note->hasFocus());
    QCOMPARE(note->placeholderText(), QString("e.g. Customer at counter 2"));
    QVERIFY(labelWithText(dialog, "Note (optional)"));
    QTest::keyClicks(note, " Table 4 ");
    QTest::keyClick(note, Qt::Key_Return);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // The note comes back as typed, spaces included; SaleCart::holdBody does the trimming.
    QCOMPARE(dialog.note(), QString(" Table 4 "));

    HoldSaleDialog cancelled;
    cancelled.open();
    QTest::keyClick(&cancelled, Qt::Key_Escape);
    QCOMPARE(cancelled.result(), int(QDialog::Rejected));
}

void SaleDialogsTest::confirmActionDeclinesUnlessAccepted() {
    QWidget window;
    window.show();
    // The window must be active first: its late activation would close the popup early.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    const auto ask = [&] {
        return confirmAction(&window, "Replace current cart?", "There's already a cart on screen.",
                             "Cancel", "Replace");
    };
    // Looks the dialog up afresh each time by its object name, and gives null once it has been
    // deleted.
    const auto dialog = [&] { return window.findChild<QDialog*>("confirmDialog"); };

    auto accepted = ask();
    // The dialog is found straight after the call, so confirmAction has to open it before it first
    // suspends.
    QCOMPARE(button(*dialog(), "declineButton")->text(), QString("Cancel"));
    QTest::mouseClick(button(*dialog(), "acceptButton"), Qt::LeftButton);
    QVERIFY(awaitTask(std::move(accepted), 2000));
    QTRY_VERIFY(!dialog()); // released once answered

    auto declined = ask();
    QTest::mouseClick(button(*dialog(), "declineButton"), Qt::LeftButton);
    QVERIFY(!awaitTask(std::move(declined), 2000));
    // The old dialog must be gone before the next question, or the lookup by name could return
    // that one.
    QTRY_VERIFY(!dialog());

    // Escape counts as a no, like the decline button.
    auto dismissed = ask();
    QTest::keyClick(dialog(), Qt::Key_Escape);
    QVERIFY(!awaitTask(std::move(dismissed), 2000));

    // A separate owner, so that it can be destroyed while the other window lives on. The dialog
    // goes with it, and the waiting task still has to end, with a no, instead of hanging.
    auto owner = std::make_unique<QWidget>();
    owner->show();
    auto orphaned =
        confirmAction(owner.get(), "Replace current cart?", "Sure?", "Cancel", "Replace");
    owner.reset(); // the screen goes away while the question is open
    QVERIFY(!awaitTask(std::move(orphaned), 2000));
}

QTEST_MAIN(SaleDialogsTest)
#include "test_sale_dialogs.moc"
