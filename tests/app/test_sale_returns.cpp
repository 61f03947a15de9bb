// Returns and reprints from the sale detail, in the real window against the real service and a
// private CUPS scheduler: a partial return reaches the printer as a refund slip and shows in the
// detail, the list and today's tiles; a refusal shows the service's sentence with the choice
// kept; "Print receipt again" prints a copy; only managers are offered either.

#include "api/api_client.h"
#include "common/receipt_escpos.h"
#include "job_listener.h"
#include "screens/reports/reports_screen.h"
#include "screens/reports/return_dialog.h"
#include "screens/reports/sale_detail_dialog.h"
#include "screens/reports/sales_list.h"
#include "screens/reports/sales_list_model.h"
#include "screens/reports/sales_list_view.h"
#include "screens/reports/stat_tile.h"
#include "screens/reports/z_report_tiles.h"
#include "scripted_sign_in.h"
#include "sell_fixture.h"
#include "sessions/reports_session.h"
#include "sessions/return_session.h"
#include "shown_screen.h"
#include "support/fake_service.h"
#include "support/private_cups.h"
#include "support/temp_dir.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QUuid>
#include <QtTest>

using namespace brisklane;
using namespace brisklane::testing;

namespace {

using Window = ShownScreen<ReportsScreen>;

QString toQ(const std::string& text) {
    return QString::fromStdString(text);
}

/// Three soaps at 333.33 less a discount of 10, paid in cash: 989.99. One of them refunds
/// 333.33 / 999.99 x 989.99 = 330.00.
QString recordSale(SellFixture& f, const std::string& productId) {
    const Json body{{"items", Json::array({{{"productId", productId}, {"quantity", 3}}})},
                    {"discountAmount", 10},
                    {"consumptionCharge", 0},
                    {"paymentMethod", "CASH"},
                    {"amountTendered", 1000}};
    // The sale goes straight to the service through the API client, not through the screen, so a
    // window built afterwards finds it on its first load. The 1000 tendered covers the 989.99 due.
    const Json answer = awaitTask(f.state.api()->createSale(body, QUuid::createUuid().toString()));
    return toQ(answer.at("receipt").at("id").get<std::string>());
}

SalesListModel* model(const Window& w) {
    return w.screen->salesList()->view()->salesModel();
}

// Opens the first row only. Gives null when no visible dialog turns up before qWaitFor's default
// timeout, so callers check the result before using it.
SaleDetailDialog* openDetail(const Window& w) {
    SalesListView* view = w.screen->salesList()->view();
    const QRect row = view->visualRect(model(w)->index(0));
    // visualRect() answers in viewport coordinates and an item view takes its mouse events there,
    // so the click is sent to the viewport and not to the view itself.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, row.topLeft() + QPoint(6, 20));
    SaleDetailDialog* detail = nullptr;
    // The lookup is repeated on each poll because the dialog may not exist yet when the click
    // returns. The visibility check also keeps out a dialog that is still a child of the screen
    // but already closed.
    const bool shown = QTest::qWaitFor(
        [&] { return (detail = w.screen->findChild<SaleDetailDialog*>()) && detail->isVisible(); });
    return shown ? detail : nullptr;
}

// Goes through the sale detail, as a user would. A detail that does not open, or one that offers
// no return button, gives null, so the test fails on its own QVERIFY instead of clicking a null
// button.
ReturnDialog* openReturn(const Window& w) {
    SaleDetailDialog* detail = openDetail(w);
    if (!detail || !detail->findChild<QPushButton*>("returnItemsButton"))
        return nullptr;
    w.click(detail->findChild<QPushButton*>("returnItemsButton"));
    ReturnDialog* dialog = nullptr;
    const bool shown = QTest::qWaitFor(
        [&] { return (dialog = w.screen->findChild<ReturnDialog*>()) && dialog->isVisible(); });
    return shown ? dialog : nullptr;
}

void chooseQuantity(ReturnDialog* dialog, int line, int quantity) {
    QSpinBox* input = dialog->findChildren<QSpinBox*>("returnQuantity").at(line);
    // Selecting everything first makes the typed digits replace the number shown; otherwise a 1
    // typed next to the initial 0 would read as 01 or 10.
    input->selectAll();
    QTest::keyClicks(input, QString::number(quantity));
}

QString labelText(const QWidget* parent, const char* name) {
    const auto* label = parent->findChild<QLabel*>(name);
    return label ? label->text() : QString();
}

/// The value beside a row's label, or a null text when there is no such row.
QString rowValue(const QWidget& dialog, const QString& label) {
    // A row's label and its value share one parent widget. Labels named "rowValue" are skipped as
    // candidates, so a value whose text happens to equal the wanted label is not taken for the
    // label.
    for (const QLabel* found : dialog.findChildren<QLabel*>())
        if (found->text() == label && found->objectName() != "rowValue")
            return found->parentWidget()->findChild<QLabel*>("rowValue")->text();
    return {};
}

// The queue name serves as both the printer's name and its address, so it has to match a queue
// that exists in the scheduler. A USB printer has no host or port.
Json printerBody(const std::string& queue) {
    return Json{{"name", queue},   {"type", "USB"},    {"host", nullptr},
                {"port", nullptr}, {"address", queue}, {"isDefault", true}};
}

} // namespace

// The scheduler lasts for the whole class, while the listener and its queue are made anew around
// each test. The service, its database and the window belong to the single test, so no sale or job
// carries over to the next one.
class SaleReturnsTest : public QObject {
    Q_OBJECT

    TempDir m_home;
    std::unique_ptr<PrivateCups> m_cups;
    // Replaced before each test, so jobs() starts empty and a count of 1 means this test's own
    // print.
    std::unique_ptr<JobListener> m_printer;

    /// The business with a soap product and the till's USB printer as its default.
    std::string setUpShop(SellFixture& f) {
        // XP_58 is the queue init() adds, which leads to the test's listener. The printer is
        // awaited first, so it is in place before any window loads.
        awaitTask(f.owner.createPrinter(printerBody("XP_58")));
        return f.addProduct({.name = "Soap", .price = 333.33, .stock = 10});
    }

private slots:
    void initTestCase() {
        m_cups = std::make_unique<PrivateCups>();
        QCoreApplication::setOrganizationName("Brisklane");
        QCoreApplication::setApplicationName("Brisklane");
        // Qt on Linux derives the application data folder from XDG_DATA_HOME plus the organization
        // and application names. Setting all three before any fixture exists keeps the tests'
        // files in the temporary folder, away from the user's own.
        qputenv("XDG_DATA_HOME",
                QFile::encodeName(QString::fromStdString((m_home / "data").string())));
    }
    void init() {
        // The listener comes first because the queue is created with the port it listens on.
        m_printer = std::make_unique<JobListener>();
        m_cups->addRawQueue("XP_58", m_printer->port());
    }
    void cleanup() {
        // Taken down in reverse, so the scheduler never holds a queue whose port has closed.
        // QtTest runs this after a failed test too, so the next init() can add the same name
        // again.
        m_cups->removeQueue("XP_58");
        m_printer.reset();
    }

    void aPartialReturnPrintsItsSlipAndShowsEverywhere();
    void aRefusalShowsTheServicesSentenceAndKeepsTheChoice();
    void printAgainPrintsACopy();
    void onlyManagersAreOfferedReturnsAndReprints();
    void aRetryAfterALostAnswerSendsTheSameKey();
};

void SaleReturnsTest::aPartialReturnPrintsItsSlipAndShowsEverywhere() {
    SellFixture f;
    const std::string soap = setUpShop(f);
    const QString sale = recordSale(f, soap);
    Window w(f.state);
    // The list loads asynchronously; without a row there would be nothing for openReturn() to
    // click.
    QTRY_COMPARE(model(w)->rowCount(), 1);

    ReturnDialog* dialog = openReturn(w);
    QVERIFY(dialog);
    QCOMPARE(labelText(dialog, "returnLeft"), QString("Sold 3 · 3 left"));
    QVERIFY(dialog->findChild<QCheckBox*>("restockBox")->isChecked());
    auto* refund = dialog->findChild<QPushButton*>("refundButton");
    QCOMPARE(refund->text(), QString("Refund ₦0.00"));
    chooseQuantity(dialog, 0, 1);
    QCOMPARE(labelText(dialog, "refundAmount"), QString("₦330.00"));
    QCOMPARE(refund->text(), QString("Refund ₦330.00"));

    w.click(refund);
    // A plain compare, not a waiting one: the text has to change with the click itself, before the
    // service's answer replaces the form.
    QCOMPARE(refund->text(), QString("Processing…"));
    QTRY_COMPARE(labelText(dialog, "returnDoneTitle"), QString("Refunded ₦330.00"));
    // Printing passes through the scheduler to the listener, hence the longer limit. The status
    // and the job are awaited separately because they reach the test by different routes.
    QTRY_COMPARE_WITH_TIMEOUT(labelText(dialog, "refundSlipStatus"), QString("Refund slip printed"),
                              15000);
    QTRY_COMPARE_WITH_TIMEOUT(m_printer->jobs().size(), 1, 15000);
    const QByteArray slip = m_printer->jobs().front();
    QVERIFY2(slip.contains("REFUND\n"), slip.constData());
    // The header names the business as the sale's receipt did, not the software.
    QVERIFY2(slip.contains("Corner Shop"), slip.constData());
    QVERIFY2(slip.contains("Refund total: NGN 330.00"), slip.constData());
    QVERIFY2(slip.contains("Sale id: " + sale.toUtf8()), slip.constData());

    // The service refunded what the form showed, and the soap is back on the shelf.
    QCOMPARE(std::stod(f.scalar("SELECT refund_total FROM sale_returns")), 330.0);
    // Ten in stock, less three sold, plus one returned with the restock box left ticked: 10 - 3 +
    // 1 = 8.
    QCOMPARE(f.scalar("SELECT CAST(stock_qty AS INTEGER) FROM products WHERE id = ?", {soap}),
             std::string("8"));

    w.click(dialog->findChild<QPushButton*>("doneReturnButton"));
    QVERIFY(w.settled());
    // The index is taken only after the window has settled, since a QModelIndex is not meant to be
    // kept across model changes.
    const QModelIndex row = model(w)->index(0);
    QTRY_COMPARE(row.data(SalesListModel::refundBadgeRole).toString(), QString("Partly refunded"));
    QVERIFY(row.data(SalesListModel::timeRole).toString().endsWith(" · Refunded ₦330.00"));
    // Once part of the money has been refunded, the sale is no longer offered for voiding.
    QVERIFY(!row.data(SalesListModel::voidableRole).toBool());
    // Gross keeps the full sale and the refund comes off net only: 989.99 - 330.00 = 659.99.
    QCOMPARE(w.screen->tiles()->refunds()->value(), QString("₦330.00"));
    QCOMPARE(w.screen->tiles()->net()->value(), QString("₦659.99"));
    QCOMPARE(w.screen->tiles()->gross()->value(), QString("₦989.99"));

    SaleDetailDialog* detail = openDetail(w);
    QVERIFY(detail);
    QCOMPARE(rowValue(*detail, "1 × Soap"), QString("₦330.00"));
    QCOMPARE(rowValue(*detail, "Refund"), QString("₦330.00 · CASH"));
    // The test never picked a reason or a refund method, so these rows show what the form starts
    // with.
    QCOMPARE(rowValue(*detail, "Reason"), QString("Changed mind"));
    QVERIFY(rowValue(*detail, "Taken by").startsWith("Ada Obi ("));
    // Two soaps are still out.
    QVERIFY(detail->findChild<QPushButton*>("returnItemsButton"));
    detail->close();
}

void SaleReturnsTest::aRefusalShowsTheServicesSentenceAndKeepsTheChoice() {
    SellFixture f;
    const std::string soap = setUpShop(f);
    const QString sale = recordSale(f, soap);
    Window w(f.state);
    QTRY_COMPARE(model(w)->rowCount(), 1);
    ReturnDialog* dialog = openReturn(w);
    QVERIFY(dialog);

    // Another desk takes two soaps back while this dialog is open.
    const Json elsewhere = Json::parse(R"({"items":[{"productId":")" + soap +
                                       R"(","quantity":2,"restock":true}],
        "reason":"DAMAGED","note":null,"refundMethod":"CASH"})");
    // Sent directly to the service, so the open dialog does not learn of it and still counts three
    // soaps as returnable, while the service now has 3 - 2 = 1 left.
    awaitTask(f.owner.createReturn(sale, elsewhere, QUuid::createUuid().toString()));

    chooseQuantity(dialog, 0, 3);
    w.click(dialog->findChild<QPushButton*>("refundButton"));
    QTRY_COMPARE(labelText(dialog, "returnError"), QString("You can return at most 1 of “Soap”."));
    // The refused number stays in the field, so the user corrects it instead of starting over.
    QCOMPARE(dialog->findChild<QSpinBox*>("returnQuantity")->value(), 3);
    QVERIFY(dialog->findChild<QPushButton*>("refundButton")->isVisible());
    QVERIFY(dialog->findChild<QPushButton*>("refundButton")->isEnabled());
    // Neither return so far may print: the other desk's went past the dialog, and this one was
    // refused.
    QVERIFY(m_printer->jobs().isEmpty());

    // Taking what is left goes through: the refusal recorded nothing under the dialog's key.
    chooseQuantity(dialog, 0, 1);
    w.click(dialog->findChild<QPushButton*>("refundButton"));
    QTRY_VERIFY(!labelText(dialog, "returnDoneTitle").isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(labelText(dialog, "refundSlipStatus"), QString("Refund slip printed"),
                              15000);
    // The other desk's return and the corrected one; the refusal left no row.
    QCOMPARE(f.scalar("SELECT count(*) FROM sale_returns"), std::string("2"));
    w.click(dialog->findChild<QPushButton*>("doneReturnButton"));
    QVERIFY(w.settled());
    // 2 + 1 covers all three soaps, so the badge drops "Partly".
    QTRY_COMPARE(model(w)->index(0).data(SalesListModel::refundBadgeRole).toString(),
                 QString("Refunded"));
}

void SaleReturnsTest::printAgainPrintsACopy() {
    SellFixture f;
    const std::string soap = setUpShop(f);
    recordSale(f, soap);
    Window w(f.state);
    QTRY_COMPARE(model(w)->rowCount(), 1);
    SaleDetailDialog* detail = openDetail(w);
    QVERIFY(detail);
    // The status label exists from the start but stays hidden until a reprint gives it something
    // to say.
    QVERIFY(!detail->findChild<QLabel*>("reprintStatus")->isVisible());

    w.click(detail->findChild<QPushButton*>("printAgainButton"));
    QTRY_COMPARE_WITH_TIMEOUT(labelText(detail, "reprintStatus"),
                              QString("Copy of the receipt printed"), 15000);
    QTRY_COMPARE_WITH_TIMEOUT(m_printer->jobs().size(), 1, 15000);
    // The database holds just this one sale, so the query needs no filter. The expected bytes are
    // built from the stored receipt with only the copy flag added, which proves the reprint
    // changes nothing else.
    Json copy = Json::parse(f.scalar("SELECT receipt FROM sales"));
    copy["copy"] = true;
    QCOMPARE(m_printer->jobs().front(), QByteArray::fromStdString(buildReceiptEscPos(copy)));
    QVERIFY(m_printer->jobs().front().contains("COPY\n"));
    QCOMPARE(f.scalar("SELECT count(*) FROM activity_log WHERE action = 'SALE_REPRINT'"),
             std::string("1"));
    detail->close();
}

void SaleReturnsTest::onlyManagersAreOfferedReturnsAndReprints() {
    SellFixture f;
    const std::string soap = setUpShop(f);
    const QString sale = recordSale(f, soap);
    Window w(f.state);
    QTRY_COMPARE(model(w)->rowCount(), 1);
    // The screen follows a new sign-in with another role.
    f.signInAs("FRONT_DESK");
    SaleDetailDialog* detail = openDetail(w);
    QVERIFY(detail);
    // The buttons are absent for this role, not merely disabled.
    QVERIFY(!detail->findChild<QPushButton*>("returnItemsButton"));
    QVERIFY(!detail->findChild<QPushButton*>("printAgainButton"));
    detail->close();

    // A voided sale can still be printed again, but nothing of it comes back.
    f.signInAs("SUPERVISOR");
    awaitTask(f.state.api()->voidSale(sale));
    // The void went through the API and not the screen, so the list has to be reloaded before it
    // can show it.
    w.screen->session()->load();
    QVERIFY(w.settled());
    // saleAt() is tested for null before it is read, as the row may not be there while the list
    // reloads.
    QTRY_VERIFY(model(w)->saleAt(0) && model(w)->saleAt(0)->isVoided());
    detail = openDetail(w);
    QVERIFY(detail);
    QVERIFY(!detail->findChild<QPushButton*>("returnItemsButton"));
    QVERIFY(detail->findChild<QPushButton*>("printAgainButton"));
    detail->close();
}

void SaleReturnsTest::aRetryAfterALostAnswerSendsTheSameKey() {
    FakeService fake;
    scriptSignIn(fake, "ADMIN", R"({"id":"s1"})");
    // With no printers configured, the slip ends in a fixed message and the test needs no
    // scheduler.
    fake.on("GET", "/api/printers", 200, R"({"printers":[]})");
    // The answer is lost on its way back: a gateway answers in its place.
    fake.on("POST", "/api/sales/s/1/returns", 502, "<html>Bad gateway</html>", "text/html");
    const auto state = signedInState(fake);

    // The slash in the id is deliberate: it must travel as %2F, or it would split the path into
    // another route.
    const SaleRecord sale = SaleRecord::fromJson(Json::parse(
        R"({"id":"s/1","subtotal":100,"total":100,"paymentMethod":"CARD",
            "items":[{"productId":"p1","name":"Soap","quantity":1,"unitPrice":100}]})"));
    ReturnSession session(*state, sale);
    // form() hands back an optional; the copy is changed here and takes effect only through
    // edit().
    ReturnForm form = *session.form().form();
    form.lines[0].quantity = 1;
    session.form().edit(form);
    session.submit();
    QTRY_VERIFY(!session.form().isSaving());
    QVERIFY(session.form().error());
    QVERIFY(!session.recorded());

    // Scripting the same route again makes the next request succeed where the first got the 502.
    fake.on("POST", "/api/sales/s/1/returns", 201,
            R"({"return":{"id":"r1","saleId":"s/1","items":[{"productId":"p1","name":"Soap",
                "quantity":1,"unitPrice":100,"refund":100,"restock":true}],"refundTotal":100,
                "refundMethod":"CARD","reason":"CHANGED_MIND","note":null,"createdAt":"t",
                "cashier":{"name":"Ada Obi","staffCode":null}}})");
    // Submitted again with the form untouched, so this is a retry of the same return and must
    // carry the same key.
    session.submit();
    QTRY_VERIFY(session.slipPrint() && session.slipPrint()->stage != ReceiptPrint::Stage::printing);
    QCOMPARE(session.recorded()->refundTotal, 100.0);
    QCOMPARE(session.slipPrint()->text(ReceiptPrint::Job::refundSlip),
             QString("No receipt printer is set up"));

    // Filters out the sign-in and printer requests. It reads the fake's log afresh on each call,
    // so later submissions are counted too.
    const auto sent = [&fake] {
        std::vector<RecordedRequest> returns;
        for (const RecordedRequest& request : fake.requests())
            if (request.method == "POST" && request.path == "/api/sales/s/1/returns")
                returns.push_back(request);
        return returns;
    };
    QCOMPARE(sent().size(), std::size_t{2});
    QCOMPARE(sent()[0].target, std::string("/api/sales/s%2F1/returns"));
    const std::string key = sent()[0].header("Idempotency-Key");
    QVERIFY(!key.empty());
    QCOMPARE(sent()[1].header("Idempotency-Key"), key);

    // Another return of the sale is another key.
    ReturnSession another(*state, sale);
    // Same sale and same form as before, so a different key can come only from the new session,
    // not from the contents.
    another.form().edit(form);
    another.submit();
    QTRY_VERIFY(another.slipPrint() && another.slipPrint()->stage != ReceiptPrint::Stage::printing);
    QCOMPARE(sent().size(), std::size_t{3});
    QVERIFY(sent()[2].header("Idempotency-Key") != key);
}

QTEST_MAIN(SaleReturnsTest)
#include "test_sale_returns.moc"
