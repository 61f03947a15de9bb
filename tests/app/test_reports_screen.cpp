/*
 * Drives the reports screen as a user would and checks what it shows, asks the service for and
 * saves. Tests of failures and queries use FakeReports, whose scripted answers can be swapped
 * between loads; tests of sales, voids and export use SellFixture, where sales are really recorded
 * and stock changes. Two tests skip the screen and feed JSON straight to the tiles or the sale
 * dialog. Loads and dialogs are asynchronous, so the helpers click, wait for the visible effect,
 * then wait for the requests to end. The service side is set up before the window, because opening
 * the window starts the first load.
 */
#include "core_await.h"
#include "models/sale_record.h"
#include "models/z_report.h"
#include "screens/reports/date_filter_card.h"
#include "screens/reports/reports_screen.h"
#include "screens/reports/sale_detail_dialog.h"
#include "screens/reports/sales_file.h"
#include "screens/reports/sales_list.h"
#include "screens/reports/sales_list_model.h"
#include "screens/reports/sales_list_view.h"
#include "screens/reports/stat_tile.h"
#include "screens/reports/z_report_tiles.h"
#include "scripted_sign_in.h"
#include "sell_fixture.h"
#include "sessions/reports_session.h"
#include "shown_screen.h"
#include "support/fake_service.h"
#include "support/temp_dir.h"

#include <QCalendarWidget>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUuid>
#include <QtTest>
#include <memory>

using namespace brisklane;
using namespace brisklane::testing;

namespace {

using Window = ShownScreen<ReportsScreen>;

QString toQ(const std::string& text) {
    return QString::fromStdString(text);
}

/// Records a sale of `quantity` of the product through the service; gives the sale's id.
QString recordSale(SellFixture& f, const std::string& productId, int quantity,
                   const std::string& method) {
    // Json::array makes the items a list even with one entry; nested braces alone could be read as
    // an object.
    Json body{{"items", Json::array({{{"productId", productId}, {"quantity", quantity}}})},
              {"discountAmount", 0},
              {"consumptionCharge", 0},
              {"paymentMethod", method}};
    // Only a cash sale says how much was handed over. The fixed amount is far above the cash
    // totals checked here, ₦3,000 at most, so it need not be worked out from the price.
    if (method == "CASH")
        body["amountTendered"] = 1'000'000;
    // A new UUID goes with each call, so two sales with the same contents are still sent as
    // separate ones.
    const Json answer = awaitTask(f.state.api()->createSale(body, QUuid::createUuid().toString()));
    // at() throws when the answer has no receipt, so a sale that was not recorded stops the test
    // here and not later with an empty id.
    return toQ(answer.at("receipt").at("id").get<std::string>());
}

SalesListView* view(const Window& w) {
    return w.screen->salesList()->view();
}

int rowCount(const Window& w) {
    return view(w)->salesModel()->rowCount();
}

/// The row of the sale with that id, or -1.
int rowOf(const Window& w, const QString& saleId) {
    // The list is searched anew on each call, because a reload may put a sale in another row.
    // Tests hold on to the id and not to the row.
    const SalesListModel* model = view(w)->salesModel();
    for (int row = 0; row < model->rowCount(); ++row)
        if (model->saleAt(row)->id == saleId)
            return row;
    return -1;
}

/// What the row of the sale shows in `role`.
QVariant shown(const Window& w, const QString& saleId, SalesListModel::Role role) {
    // An unknown sale gives row -1, hence an invalid index and an empty QVariant, which reads as
    // false or as an empty text. Wait for the expected row count before trusting a negative check
    // made through this.
    return view(w)->salesModel()->index(rowOf(w, saleId)).data(role);
}

// The view reports the button as a rectangle within the row, and an empty rectangle means that the
// row has no such button.
bool offersVoid(const Window& w, const QString& saleId) {
    return !view(w)->voidButtonRect(rowOf(w, saleId)).isEmpty();
}

// The button is an area of the view and not a widget, so the click goes to the viewport at the
// rectangle's centre. The row must offer a void, since an empty rectangle has no useful centre.
void clickVoid(const Window& w, const QString& saleId) {
    QTest::mouseClick(view(w)->viewport(), Qt::LeftButton, {},
                      view(w)->voidButtonRect(rowOf(w, saleId)).center());
}

/// Clicks the row beside its texts.
void clickRow(const Window& w, const QString& saleId) {
    // The point lies 6 pixels in from the row's left edge and 20 below its top, so the click shows
    // that the whole row reacts and not just its labels.
    const QRect row = view(w)->visualRect(view(w)->salesModel()->index(rowOf(w, saleId)));
    QTest::mouseClick(view(w)->viewport(), Qt::LeftButton, {}, row.topLeft() + QPoint(6, 20));
}

/// The tiles' values, "|"-separated.
QString tileTexts(const ZReportTiles* tiles) {
    // The order is gross, cash, card with transfer, counts, refunds, net. The expected texts in
    // the tests follow it, so a change here has to be made in them too.
    return QStringList{tiles->gross()->value(),           tiles->cash()->value(),
                       tiles->cardAndTransfer()->value(), tiles->counts()->value(),
                       tiles->refunds()->value(),         tiles->net()->value()}
        .join(" | ");
}

/// The value beside a detail row's label, or a null text when there is no such row.
QString rowValue(const QWidget& dialog, const QString& label) {
    // Finds the label by its text, then goes up to its parent and down to the value beside it, so
    // each row needs a parent widget of its own. Labels named "rowValue" are passed over, so that
    // a value which happens to read like the label is not taken for it.
    for (const QLabel* found : dialog.findChildren<QLabel*>())
        if (found->text() == label && found->objectName() != "rowValue")
            return found->parentWidget()->findChild<QLabel*>("rowValue")->text();
    return {};
}

// Reads the database directly, so the check does not depend on what the screen shows. The cast
// gives "7" and not "7.0".
QString stockOf(SellFixture& f, const std::string& productId) {
    return toQ(
        f.scalar("SELECT CAST(stock_qty AS INTEGER) FROM products WHERE id = ?", {productId}));
}

/// The service scripted for one signed-in user; its reports answer what a test sets.
struct FakeReports {
    // The answers must be scripted before signedInState runs, because the sign-in already talks to
    // the fake. The currency symbol is not the naira sign, so a test can tell that the screen uses
    // the one from the settings.
    explicit FakeReports(const std::string& role = "SUPERVISOR") {
        scriptSignIn(fake, role, R"({"id":"s1","currencySymbol":"GH₵"})");
        // The report agrees with salesAnswer: the card sale of 2,000 and the cash sale of 1,000
        // make the gross 3,000, and there are two sales.
        fake.on("GET", "/api/sales/z-report", 200,
                R"({"grossTotal":3000,"totals":{"CASH":1000,"CARD":2000},)"
                R"("transactionCount":2,"voidCount":0})");
        fake.on("GET", "/api/sales", 200, salesAnswer);
        state = signedInState(fake);
    }

    /// The targets of the sales-list requests, in order.
    QStringList salesQueries() const {
        // The path is compared without its query, which also leaves out the Z report's requests,
        // while the target that is collected keeps the query so that tests can check the dates.
        QStringList targets;
        for (const RecordedRequest& request : fake.requests())
            if (request.path == "/api/sales")
                targets << toQ(request.target);
        return targets;
    }

    static constexpr const char* salesAnswer =
        R"({"sales":[{"id":"s2","createdAt":"2025-03-07T10:00:00Z","cashier":{"name":"Ada Obi"},)"
        R"("items":[{"quantity":1,"name":"Rice","lineTotal":2000}],"total":2000,)"
        R"("paymentMethod":"CARD","status":"COMPLETED"},)"
        R"({"id":"s1","createdAt":"2025-03-07T09:00:00Z","cashier":{"name":"Ada Obi"},)"
        R"("items":[{"quantity":2,"name":"Soap","lineTotal":1000}],"total":1000,)"
        R"("paymentMethod":"CASH","status":"COMPLETED"}]})";

    // Members are destroyed in reverse order, so the state goes before the fake service it was
    // signed in to. Keep this order.
    FakeService fake;
    std::unique_ptr<AppState> state;
};

/// Opens the screen's date picker with `button`; null when none shows.
QDialog* openPicker(const Window& w, QPushButton* button) {
    w.click(button);
    // Looks through all the pickers and takes a visible one, because a picker that was closed a
    // moment ago may still be among the screen's children.
    const auto shown = [&w]() -> QDialog* {
        for (QDialog* dialog : w.screen->findChildren<QDialog*>("datePicker"))
            if (dialog->isVisible())
                return dialog;
        return nullptr;
    };
    // qWaitFor runs the event loop for up to 5 seconds, so the picker can open meanwhile. Giving
    // null lets the caller's QVERIFY report the failure.
    return QTest::qWaitFor([&] { return shown() != nullptr; }, 5000) ? shown() : nullptr;
}

/// Answers the screen's confirmation and waits until the screen has taken the answer (the
/// dialog goes once it has) and every request it started is done.
void answerConfirmation(const Window& w, QDialog* confirmation, const char* button) {
    // A QPointer turns null when its dialog is destroyed, where a plain pointer would be left
    // dangling and could not be tested.
    const QPointer<QDialog> answered = confirmation;
    w.answer(confirmation, button);
    QTRY_VERIFY(answered.isNull());
    QVERIFY(w.settled());
}

/// Cancels the picker and waits until the screen has taken the answer (the picker goes once it
/// has) and every request it started is done.
void cancelPicker(const Window& w, QDialog* picker) {
    // The same wait as after a confirmation: the pointer turning null shows that the screen is
    // done with the picker, and just then does it make sense to ask whether requests are pending.
    const QPointer<QDialog> cancelled = picker;
    w.click(picker->findChild<QPushButton*>("cancelDateButton"));
    QTRY_VERIFY(cancelled.isNull());
    QVERIFY(w.settled());
}

/// Picks `date` with the picker `button` opens, as a user does, and waits for the load.
void pickDate(const Window& w, QPushButton* button, QDate date) {
    // Selecting a day in the calendar changes nothing on the screen until the pick button is
    // clicked. The date must lie in the range the calendar offers, which ends tomorrow.
    QDialog* picker = openPicker(w, button);
    // When a check fails in a helper, the macro by default returns from the helper alone. The test
    // is marked as failed, but its function goes on with the next line.
    QVERIFY(picker);
    picker->findChild<QCalendarWidget*>("datePickerCalendar")->setSelectedDate(date);
    w.click(picker->findChild<QPushButton*>("pickDateButton"));
    // The button shows the date as the load starts.
    QTRY_COMPARE(button->text(), date.toString(Qt::ISODate));
    // The wait for the button's text comes first, because before the load has begun there may be
    // no request to wait for.
    QVERIFY(w.settled());
}

QFileDialog* awaitSaveDialog(const Window& w) {
    // The dialog may not exist yet or may be hidden, and both count as not shown. Finding it as a
    // child of the screen works because it is a Qt widget dialog and not the system's own.
    const auto shown = [&w] {
        auto* dialog = w.screen->findChild<QFileDialog*>("saveSalesDialog");
        return dialog && dialog->isVisible() ? dialog : nullptr;
    };
    return QTest::qWaitFor([&shown] { return shown() != nullptr; }, 5000) ? shown() : nullptr;
}

} // namespace

class ReportsScreenTest : public QObject {
    Q_OBJECT

private slots:
    void tilesAddUpTheZReport_data();
    void tilesAddUpTheZReport();
    void saleDetailShowsTheBreakdown_data();
    void saleDetailShowsTheBreakdown();
    void datesShowAndNarrowTheQuery_data();
    void datesShowAndNarrowTheQuery();
    void failedLoadsKeepWhatWasShown_data();
    void failedLoadsKeepWhatWasShown();
    void listsRecordedSalesAndOpensThem();
    void voidIsOfferedForOpenSalesToManagersOnly();
    void voidingAsksAndRestoresStock();
    void aRefusedVoidLeavesTheListAsItWas();
    void theSalesFileIsNamedAfterItsDates_data();
    void theSalesFileIsNamedAfterItsDates();
    void exportSavesTheChosenDatesSalesAsCsv();
};

void ReportsScreenTest::tilesAddUpTheZReport_data() {
    QTest::addColumn<QByteArray>("report");
    QTest::addColumn<QString>("tiles");
    QTest::newRow("cash only") << QByteArray(R"({"grossTotal":1500,"totals":{"CASH":1500},
                                                 "transactionCount":1,"voidCount":0})")
                               << "₦1,500.00 | ₦1,500.00 | ₦0.00 | 1 / 0 | ₦0.00 | ₦1,500.00";
    // Card 250.5 and transfer 3,000 share a tile, 3,250.50. There is no CASH member, so the cash
    // tile shows zero. The counts read sales / voids.
    QTest::newRow("card and transfer add up")
        << QByteArray(R"({"grossTotal":3250.5,"totals":{"CARD":250.5,"TRANSFER":3000},
                          "transactionCount":4,"voidCount":2})")
        << "₦3,250.50 | ₦0.00 | ₦3,250.50 | 4 / 2 | ₦0.00 | ₦3,250.50";
    // The count is shown as the service wrote it, so 3.0 stays "3.0" and is not rounded to 3.
    QTest::newRow("no totals, counts as written")
        << QByteArray(R"({"grossTotal":0,"transactionCount":3.0,"voidCount":1})")
        << "₦0.00 | ₦0.00 | ₦0.00 | 3.0 / 1 | ₦0.00 | ₦0.00";
    // The net is 3,000 less 250.5, that is 2,749.50. The rows above send neither refunds nor a
    // net, and there the net tile equals the gross.
    QTest::newRow("refunds and the net")
        << QByteArray(R"({"grossTotal":3000,"totals":{"CASH":3000},"transactionCount":2,
                          "voidCount":0,"refunds":{"CASH":250.5},"refundTotal":250.5,
                          "returnCount":1,"netTotal":2749.5})")
        << "₦3,000.00 | ₦3,000.00 | ₦0.00 | 2 / 0 | ₦250.50 | ₦2,749.50";
}

void ReportsScreenTest::tilesAddUpTheZReport() {
    QFETCH(QByteArray, report);
    QFETCH(QString, tiles);
    ZReportTiles shown;
    // The report goes straight from JSON to the tiles, with no screen or service, so a failure
    // here lies in the reading or the formatting. The symbol is passed in by the caller.
    shown.showReport(ZReport::fromJson(Json::parse(report.toStdString())), "₦");
    QCOMPARE(tileTexts(&shown), tiles);
}

void ReportsScreenTest::saleDetailShowsTheBreakdown_data() {
    QTest::addColumn<QByteArray>("extra");
    QTest::addColumn<QString>("cashier");
    QTest::addColumn<QString>("discount");
    QTest::addColumn<QString>("prescription");
    // Each "extra" is a run of JSON members without the surrounding braces, which the test pastes
    // into the sale.
    QTest::newRow("no discount, code or prescription")
        << QByteArray(R"("cashier":{"name":"Ada Obi","staffCode":null},"discountAmount":0,
                          "prescriptionRef":null)")
        << "Ada Obi"
        << "₦0.00" << QString();
    QTest::newRow("all of them") << QByteArray(
                                        R"("cashier":{"name":"Ada Obi","staffCode":"ST-0007"},
                          "discountAmount":250,"prescriptionRef":"RX-1182")")
                                 << "Ada Obi (ST-0007)"
                                 << "₦250.00"
                                 << "RX-1182";
    // An empty code must not leave empty brackets after the name. The discount and the
    // prescription are absent here, and they show the same as the 0 and null of the first row.
    QTest::newRow("an empty code is no code")
        << QByteArray(R"("cashier":{"name":"Ada Obi","staffCode":""})") << "Ada Obi"
        << "₦0.00" << QString();
}

void ReportsScreenTest::saleDetailShowsTheBreakdown() {
    QFETCH(QByteArray, extra);
    QFETCH(QString, cashier);
    QFETCH(QString, discount);
    QFETCH(QString, prescription);
    // The fixed part ends with a comma and the closing brace is added after the extra members, so
    // extra must not be empty. The total fits the row with the discount: 3,500.50 less 250 plus
    // 262.54 is 3,513.04. The other rows expect the same total, which shows that the dialog prints
    // the figure it was sent and does not work it out.
    const SaleRecord sale = SaleRecord::fromJson(Json::parse(
        R"({"id":"s1","createdAt":"2026-03-07T09:41:07.000Z","status":"COMPLETED",
            "items":[{"quantity":2,"name":"Soap","lineTotal":1000},
                     {"quantity":1,"name":"Rice","lineTotal":2500.5}],
            "subtotal":3500.5,"taxAmount":262.54,"total":3513.04,"paymentMethod":"TRANSFER",)" +
        extra.toStdString() + "}"));
    SaleDetailDialog dialog(sale, "₦");
    QCOMPARE(dialog.findChild<QLabel*>("saleDetailTitle")->text(), QString("Sale detail"));
    QCOMPARE(dialog.findChild<QLabel*>("saleDetailTime")->text(),
             QString("2026-03-07T09:41:07.000Z"));
    QCOMPARE(dialog.findChild<QLabel*>("saleDetailCashier")->text(), cashier);
    QCOMPARE(rowValue(dialog, "2 × Soap"), QString("₦1,000.00"));
    QCOMPARE(rowValue(dialog, "1 × Rice"), QString("₦2,500.50"));
    QCOMPARE(rowValue(dialog, "Subtotal"), QString("₦3,500.50"));
    QCOMPARE(rowValue(dialog, "Discount"), discount);
    QCOMPARE(rowValue(dialog, "Tax"), QString("₦262.54"));
    QCOMPARE(rowValue(dialog, "Total"), QString("₦3,513.04"));
    QCOMPARE(rowValue(dialog, "Payment"), QString("TRANSFER"));
    // Without a prescription there is no such row, and rowValue then gives the null text that the
    // data row expects.
    QCOMPARE(rowValue(dialog, "Prescription ref"), prescription);

    // The spy has to be connected before the click. open() returns at once, whereas exec() would
    // hold the test inside the dialog.
    QSignalSpy finished(&dialog, &QDialog::finished);
    dialog.open();
    QTest::mouseClick(dialog.findChild<QPushButton*>("closeSaleDetailButton"), Qt::LeftButton);
    QCOMPARE(finished.size(), 1);
}

// Each row picks the given dates in turn ("" leaves one alone) and names the query then sent.
void ReportsScreenTest::datesShowAndNarrowTheQuery_data() {
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QString>("query");
    QTest::newRow("from only") << QDate(2025, 3, 7) << QDate() << "/api/sales?from=2025-03-07";
    QTest::newRow("to only") << QDate() << QDate(2025, 3, 9) << "/api/sales?to=2025-03-09";
    // The dates are neither swapped nor refused when they are the wrong way round; the query
    // carries them as they were picked.
    QTest::newRow("from after to, sent as picked")
        << QDate(2025, 3, 9) << QDate(2025, 3, 7) << "/api/sales?from=2025-03-09&to=2025-03-07";
}

void ReportsScreenTest::datesShowAndNarrowTheQuery() {
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QString, query);
    // The fake is declared before the window, so it outlives the screen that uses its state.
    FakeReports f;
    Window w(*f.state);
    QVERIFY(w.settled());
    DateFilterCard* filter = w.screen->dateFilter();
    // Opening the window makes exactly one request for sales, without a query. The count after the
    // cancelled picker is compared with this one.
    QCOMPARE(f.salesQueries(), QStringList{"/api/sales"});
    QCOMPARE(filter->fromButton()->text(), QString("From"));
    QCOMPARE(filter->toButton()->text(), QString("To"));
    QVERIFY(filter->clearButton()->isHidden());

    // The picker opens on today, offers 2020 to tomorrow, and changes nothing when cancelled.
    QDialog* picker = openPicker(w, filter->fromButton());
    QVERIFY(picker);
    auto* calendar = picker->findChild<QCalendarWidget*>("datePickerCalendar");
    QCOMPARE(calendar->selectedDate(), QDate::currentDate());
    QCOMPARE(calendar->minimumDate(), QDate(2020, 1, 1));
    QCOMPARE(calendar->maximumDate(), QDateTime::currentDateTime().addDays(1).date());
    // A day other than the opening one is selected before cancelling; otherwise a screen that
    // wrongly took the selection could not be told from one that ignored it.
    calendar->setSelectedDate(QDate(2024, 1, 1));
    cancelPicker(w, picker);
    QCOMPARE(w.screen->session()->fromDate(), std::nullopt);
    QCOMPARE(filter->fromButton()->text(), QString("From"));
    // Still just the request from opening, so cancelling does not load again.
    QCOMPARE(f.salesQueries().size(), 1);

    // When both dates are given, each pick starts a load of its own. The last query is the one
    // that carries both, and that is the one compared.
    if (from.isValid())
        pickDate(w, filter->fromButton(), from);
    if (to.isValid())
        pickDate(w, filter->toButton(), to);
    QCOMPARE(f.salesQueries().last(), query);
    QCOMPARE(filter->fromButton()->text(), from.isValid() ? from.toString(Qt::ISODate) : "From");
    QCOMPARE(filter->toButton()->text(), to.isValid() ? to.toString(Qt::ISODate) : "To");
    QVERIFY(filter->clearButton()->isVisible());

    // A picked date is where the picker opens next time.
    QPushButton* again = from.isValid() ? filter->fromButton() : filter->toButton();
    picker = openPicker(w, again);
    QVERIFY(picker);
    QCOMPARE(picker->findChild<QCalendarWidget*>("datePickerCalendar")->selectedDate(),
             from.isValid() ? from : to);
    cancelPicker(w, picker);

    // One click drops both dates: the next query has none, the buttons get their words back and
    // the clear button hides itself.
    w.click(filter->clearButton());
    QVERIFY(w.settled());
    QCOMPARE(f.salesQueries().last(), QString("/api/sales"));
    QCOMPARE(filter->fromButton()->text(), QString("From"));
    QCOMPARE(filter->toButton()->text(), QString("To"));
    QVERIFY(filter->clearButton()->isHidden());
}

// Each row breaks one answer; a first load that fails shows nothing, a later one keeps what the
// last good load showed.
void ReportsScreenTest::failedLoadsKeepWhatWasShown_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("Z report refused")
        << "/api/sales/z-report" << 403 << QByteArray(R"({"error":"Not allowed."})");
    // A status of 200 is not enough. An answer that cannot be read as a report counts as a failed
    // load, just like a refusal.
    QTest::newRow("Z report without its gross total")
        << "/api/sales/z-report" << 200 << QByteArray(R"({"totals":{"CASH":5}})");
    QTest::newRow("sales refused") << "/api/sales" << 500 << QByteArray(R"({"error":"Down."})");
    // One sale without an id fails the whole list, so the screen does not show the sales that
    // could be read.
    QTest::newRow("a sale without id")
        << "/api/sales" << 200 << QByteArray(R"({"sales":[{"items":[],"total":5}]})");
}

void ReportsScreenTest::failedLoadsKeepWhatWasShown() {
    QFETCH(QString, path);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    FakeReports f;
    // The full answer for whichever path the row breaks. The other path keeps the good answer from
    // FakeReports throughout, so one request succeeds in every load.
    const std::string good = path == "/api/sales" ? FakeReports::salesAnswer
                                                  : R"({"grossTotal":3000,"totals":{"CASH":1000,
                                                     "CARD":2000},"transactionCount":2,"voidCount":0})";
    // Scripting a path again replaces its earlier answer. This has to happen before the window
    // opens and makes its first load.
    f.fake.on("GET", path.toStdString(), status, body.toStdString());
    Window w(*f.state);
    QVERIFY(w.settled());
    // Both parts stay empty whichever answer was broken, even though the other one arrived. The
    // report and the sales are taken together or not at all.
    QVERIFY(!w.screen->session()->zReport());
    QVERIFY(w.screen->tiles()->isHidden());
    QVERIFY(rowCount(w) == 0);
    QVERIFY(w.screen->findChild<QLabel*>("noSalesLabel")->isVisible());

    f.fake.on("GET", path.toStdString(), 200, good);
    // No dates are set, yet clearing them still loads again, which makes this a handy way to
    // reload in these tests.
    w.screen->clearDates();
    QTRY_COMPARE(rowCount(w), 2);
    QVERIFY(w.screen->tiles()->isVisible());
    // The 3,000 and its parts come from the report and the symbol from the settings. Nothing was
    // refunded, so the net equals the gross.
    const QString tiles = "GH₵3,000.00 | GH₵1,000.00 | GH₵2,000.00 | 2 / 0 | GH₵0.00 | GH₵3,000.00";
    QCOMPARE(tileTexts(w.screen->tiles()), tiles);

    f.fake.on("GET", path.toStdString(), status, body.toStdString());
    w.screen->clearDates();
    // The expected state is on the screen already, so a retrying compare would pass before the
    // failing load had even ended. Waiting for the requests makes the checks below mean something.
    QVERIFY(w.settled());
    QCOMPARE(tileTexts(w.screen->tiles()), tiles);
    QCOMPARE(rowCount(w), 2);
    QCOMPARE(w.screen->salesList()->heading(), QString("Sales (2)"));
}

void ReportsScreenTest::listsRecordedSalesAndOpensThem() {
    SellFixture f;
    const std::string soap = f.addProduct({.name = "Soap", .price = 500});
    const std::string rice = f.addProduct({.name = "Rice", .price = 2000});
    // Three soaps at 500 make 1,500 in cash and one rice 2,000 by card, so the gross is 3,500. The
    // transfer of 500 is voided before the window opens: it stays in the list and the void count
    // but adds nothing to the money, hence "2 / 1".
    const QString cash = recordSale(f, soap, 3, "CASH");
    const QString card = recordSale(f, rice, 1, "CARD");
    const QString voided = recordSale(f, soap, 1, "TRANSFER");
    awaitTask(f.state.api()->voidSale(voided));

    Window w(f.state);
    QTRY_COMPARE(rowCount(w), 3);
    QCOMPARE(w.screen->salesList()->heading(), QString("Sales (3)"));
    QVERIFY(!w.screen->findChild<QLabel*>("noSalesLabel")->isVisible());
    QCOMPARE(tileTexts(w.screen->tiles()),
             QString("₦3,500.00 | ₦1,500.00 | ₦2,000.00 | 2 / 1 | ₦0.00 | ₦3,500.00"));

    // The summary counts the sale's lines and not its units: three soaps on one line are one item.
    QCOMPARE(shown(w, cash, SalesListModel::summaryRole).toString(),
             QString("Ada Obi · 1 item(s)"));
    // The rows follow the order of the session's sales, so a row number also serves as an index
    // into them. The time is shown as the service sent it.
    QCOMPARE(shown(w, cash, SalesListModel::timeRole).toString(),
             w.screen->session()->sales()[rowOf(w, cash)].createdAt);
    QCOMPARE(shown(w, cash, SalesListModel::paymentMethodRole).toString(), QString("CASH"));
    QCOMPARE(shown(w, cash, SalesListModel::totalRole).toString(), QString("₦1,500.00"));
    QVERIFY(!shown(w, cash, SalesListModel::voidedRole).toBool());
    QVERIFY(shown(w, voided, SalesListModel::voidedRole).toBool());

    // A later sale shows only once the screen loads again, here after the dates are cleared.
    recordSale(f, rice, 2, "CARD");
    w.screen->clearDates();
    QTRY_COMPARE(rowCount(w), 4);
    // A range that starts tomorrow holds none of today's sales.
    pickDate(w, w.screen->dateFilter()->fromButton(), QDate::currentDate().addDays(1));
    QCOMPARE(rowCount(w), 0);
    QVERIFY(w.screen->findChild<QLabel*>("noSalesLabel")->isVisible());
    // The list is empty but the tiles still count three sales and one void: the chosen dates
    // narrow the list and not the Z report.
    QCOMPARE(w.screen->tiles()->counts()->value(), QString("3 / 1"));
    w.screen->clearDates();
    QTRY_COMPARE(rowCount(w), 4);

    // Tapping a row beside its texts opens that sale's breakdown.
    clickRow(w, card);
    // Assigned inside the retried condition, so the lookup is repeated until the dialog exists and
    // is visible.
    SaleDetailDialog* detail = nullptr;
    QTRY_VERIFY((detail = w.screen->findChild<SaleDetailDialog*>()) && detail->isVisible());
    QCOMPARE(rowValue(*detail, "1 × Rice"), QString("₦2,000.00"));
    QCOMPARE(rowValue(*detail, "Payment"), QString("CARD"));
    QCOMPARE(rowValue(*detail, "Discount"), QString("₦0.00"));
    // Just the start is compared, because the staff code that follows in the brackets comes from
    // the fixture and is not fixed here.
    QVERIFY(detail->findChild<QLabel*>("saleDetailCashier")->text().startsWith("Ada Obi ("));
    const QPointer<SaleDetailDialog> closing = detail;
    w.click(detail->findChild<QPushButton*>("closeSaleDetailButton"));
    QTRY_VERIFY(closing.isNull());
}

void ReportsScreenTest::voidIsOfferedForOpenSalesToManagersOnly() {
    SellFixture f;
    const std::string soap = f.addProduct({.name = "Soap"});
    // Two sales alike except that one is voided, so a difference in what the rows offer comes from
    // their state.
    const QString open = recordSale(f, soap, 1, "CASH");
    const QString voided = recordSale(f, soap, 1, "CASH");
    awaitTask(f.state.api()->voidSale(voided));

    Window w(f.state);
    QTRY_COMPARE(rowCount(w), 2);
    QVERIFY(offersVoid(w, open));
    QVERIFY(!offersVoid(w, voided));
    // The screen follows a new sign-in with another role.
    f.signInAs("SUPERVISOR");
    // The same window is checked right after the sign-in, without a reload, so the offer follows
    // the user now signed in and not the one who opened the screen.
    QVERIFY(offersVoid(w, open));
    // This role may not void at all, so even the sale that is still open loses its button.
    f.signInAs("FRONT_DESK");
    QVERIFY(!offersVoid(w, open));
    QVERIFY(!offersVoid(w, voided));
}

void ReportsScreenTest::voidingAsksAndRestoresStock() {
    SellFixture f;
    const std::string soap = f.addProduct({.name = "Soap", .stock = 10});
    const QString sale = recordSale(f, soap, 3, "CASH");
    // Ten less the three sold. The later checks rest on this: declining must leave 7, and voiding
    // must bring back 10.
    QCOMPARE(stockOf(f, soap), QString("7"));
    Window w(f.state);
    QTRY_COMPARE(rowCount(w), 1);

    clickVoid(w, sale);
    QDialog* asked = w.awaitConfirmation();
    QVERIFY(asked);
    QCOMPARE(asked->findChild<QLabel*>("confirmTitle")->text(), QString("Void this sale?"));
    QCOMPARE(asked->findChild<QLabel*>("confirmText")->text(), QString("Stock will be restored."));
    QCOMPARE(asked->findChild<QPushButton*>("declineButton")->text(), QString("Cancel"));
    QCOMPARE(asked->findChild<QPushButton*>("acceptButton")->text(), QString("Void"));
    answerConfirmation(w, asked, "declineButton");
    QCOMPARE(stockOf(f, soap), QString("7"));
    // Voids must be possible again once the question is answered, whichever way; otherwise the
    // second click below would do nothing.
    QVERIFY(view(w)->voidsEnabled());
    // A click on "Void" does not open the sale.
    QVERIFY(!w.screen->findChild<SaleDetailDialog*>());

    clickVoid(w, sale);
    asked = w.awaitConfirmation();
    QVERIFY(asked);
    // Answers without the helper, because the next line already waits for the real outcome: the
    // reloaded list with the sale marked as voided.
    w.answer(asked, "acceptButton");
    QTRY_VERIFY(shown(w, sale, SalesListModel::voidedRole).toBool());
    QVERIFY(!offersVoid(w, sale));
    QVERIFY(view(w)->voidsEnabled());
    QCOMPARE(stockOf(f, soap), QString("10"));
    // After the void the list and the tiles were both loaded again: the sale has left the gross
    // and moved from the first count to the second.
    QCOMPARE(tileTexts(w.screen->tiles()),
             QString("₦0.00 | ₦0.00 | ₦0.00 | 0 / 1 | ₦0.00 | ₦0.00"));
}

void ReportsScreenTest::aRefusedVoidLeavesTheListAsItWas() {
    SellFixture f;
    const std::string soap = f.addProduct({.name = "Soap", .price = 1000, .stock = 10});
    const QString sale = recordSale(f, soap, 3, "CASH");
    Window w(f.state);
    QTRY_COMPARE(rowCount(w), 1);

    // Another till voids it first; this one's void is refused as already done.
    awaitTask(f.state.api()->voidSale(sale));
    // The screen has not loaded since the other void, so it still shows the sale as open and
    // offers the button. That stale view is what sends the refused request.
    clickVoid(w, sale);
    QDialog* asked = w.awaitConfirmation();
    QVERIFY(asked);
    // The helper returns once the refused request is done, so the checks below see the state after
    // the refusal and not the one before it.
    answerConfirmation(w, asked, "acceptButton");
    // Not loaded again: the sale and today's figures stay as they were shown.
    QVERIFY(offersVoid(w, sale));
    QVERIFY(view(w)->voidsEnabled());
    QVERIFY(!shown(w, sale, SalesListModel::voidedRole).toBool());
    // Three at 1,000 are still counted as one open sale, though the service already has it voided.
    QCOMPARE(tileTexts(w.screen->tiles()),
             QString("₦3,000.00 | ₦3,000.00 | ₦0.00 | 1 / 0 | ₦0.00 | ₦3,000.00"));
    // Three sold and three put back make 10. A refused second void that restored stock again would
    // give 13.
    QCOMPARE(stockOf(f, soap), QString("10"));
}

void ReportsScreenTest::theSalesFileIsNamedAfterItsDates_data() {
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QString>("name");
    QTest::newRow("all") << QDate() << QDate() << "sales.csv";
    QTest::newRow("from") << QDate(2027, 1, 2) << QDate() << "sales-from-2027-01-02.csv";
    QTest::newRow("to") << QDate() << QDate(2027, 1, 3) << "sales-to-2027-01-03.csv";
    QTest::newRow("both") << QDate(2027, 1, 2) << QDate(2027, 1, 3)
                          << "sales-from-2027-01-02-to-2027-01-03.csv";
}

void ReportsScreenTest::theSalesFileIsNamedAfterItsDates() {
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    // A data column holds a plain QDate, so an invalid one stands for "not chosen" and is turned
    // into the empty optional that the function expects.
    const auto given = [](const QDate& day) {
        return day.isValid() ? std::optional<QDate>(day) : std::nullopt;
    };
    // QTEST compares with the "name" column of the current row by itself, so that column is not
    // fetched above.
    QTEST(salesFileName(given(from), given(to)), "name");
}

void ReportsScreenTest::exportSavesTheChosenDatesSalesAsCsv() {
    SellFixture f;
    const std::string soap = f.addProduct({.name = "Soap", .price = 500});
    const std::string rice = f.addProduct({.name = "Rice", .price = 2000});
    recordSale(f, soap, 3, "CASH");
    recordSale(f, rice, 1, "CARD");
    TempDir dir;
    // The folder belongs to this test and is declared before the window, so it is still there
    // while the screen writes to it.
    const QString path = QString::fromStdString((dir / "today.csv").string());
    Window w(f.state);
    QTRY_COMPARE(rowCount(w), 2);
    const QDate today = QDate::currentDate();
    pickDate(w, w.screen->dateFilter()->fromButton(), today);

    QPushButton* button = w.screen->dateFilter()->exportButton();
    QCOMPARE(button->text(), QString("Export sales CSV"));
    w.click(button);
    QFileDialog* dialog = awaitSaveDialog(w);
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QString("Save sales CSV"));
    // The suggested name carries the date picked above. value(0) gives an empty text when nothing
    // is selected, so the compare fails cleanly where an index would be out of range.
    QCOMPARE(QFileInfo(dialog->selectedFiles().value(0)).fileName(),
             salesFileName(today, std::nullopt));
    // The button stays off from the click until the export has ended, so a second export cannot
    // start meanwhile. The test uses the same state as its signal that the file is finished.
    QVERIFY(!button->isEnabled());
    // "fileNameEdit" is the name field inside Qt's own file dialog. A full path typed there takes
    // the place of both the folder and the suggested name.
    dialog->findChild<QLineEdit*>("fileNameEdit")->setText(path);
    // accept() is protected in QFileDialog but public in QDialog. The call is virtual, so the file
    // dialog's own version still runs.
    static_cast<QDialog*>(dialog)->accept();
    QTRY_VERIFY(button->isEnabled());
    QCOMPARE(w.screen->findChild<QLabel*>("exportSalesStatus")->text(), "Sales saved to " + path);

    // The file is the service's own: a header and one row for each line of the day's sales.
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // The lines end in CR LF. Skipping empty parts drops the piece after the last line end, which
    // would otherwise count as a row.
    const QStringList rows = QString::fromUtf8(saved.readAll()).split("\r\n", Qt::SkipEmptyParts);
    // The header and two sales of one line each. This is checked before rows 1 and 2 are read
    // below.
    QCOMPARE(rows.size(), 3);
    // With two booleans, != means that exactly one of the rows holds the text. The order of the
    // two sales is left open.
    QVERIFY(rows[1].contains("Soap") != rows[2].contains("Soap"));
    QVERIFY(rows[1].contains("Rice") != rows[2].contains("Rice"));

    // A range that starts tomorrow gives a file with the header alone.
    pickDate(w, w.screen->dateFilter()->fromButton(), today.addDays(1));
    w.click(button);
    dialog = awaitSaveDialog(w);
    QVERIFY(dialog);
    // A second name keeps this export apart from the first file, so its rows cannot be mistaken
    // for these.
    const QString tomorrowPath = QString::fromStdString((dir / "tomorrow.csv").string());
    dialog->findChild<QLineEdit*>("fileNameEdit")->setText(tomorrowPath);
    static_cast<QDialog*>(dialog)->accept();
    QTRY_VERIFY(button->isEnabled());
    QFile tomorrow(tomorrowPath);
    QVERIFY(tomorrow.open(QIODevice::ReadOnly));
    // A single row left means the header was written even though the range has no sales; an empty
    // file would give 0.
    QCOMPARE(QString::fromUtf8(tomorrow.readAll()).split("\r\n", Qt::SkipEmptyParts).size(), 1);
}

// Widgets need a full QApplication, which this main creates, unlike the GUI-less one that suffices
// for plain decoding tests. The moc include has to stay after the class because the class is
// defined in this source file.
QTEST_MAIN(ReportsScreenTest)
#include "test_reports_screen.moc"
