/*
 * Checks how the sales and insights screen loads, formats and exports its figures, against a
 * scripted service instead of a real one. The badge, local-time and empty-list tests build their
 * cards directly from JSON, with no service or screen. The load and export tests script the routes
 * in the fixture, open the screen on its signed-in state, wait for widgets to appear by object
 * name and compare their text as flat lines. Routes are scripted before the window opens or the
 * button is clicked, since that is when they are read. Local times rely on the time zone set
 * before the first test.
 */
#include "components/app_badge.h"
#include "components/saved_file.h"
#include "core_await.h"
#include "screens/insights/insight_sections.h"
#include "screens/insights/insight_texts.h"
#include "screens/insights/insights_screen.h"
#include "screens/insights/report_file.h"
#include "scripted_sign_in.h"
#include "sessions/insights_session.h"
#include "shown_screen.h"
#include "support/fake_service.h"
#include "support/temp_dir.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <ctime>
#include <memory>

// Lets a test row carry a tone through QVariant, as addColumn and QFETCH need. The macro has to
// stand outside any namespace, which is why the type is spelled in full.
Q_DECLARE_METATYPE(brisklane::BadgeTone)

using namespace brisklane;
using namespace brisklane::testing;

namespace {

using Window = ShownScreen<InsightsScreen>;

// The figures tell a passed-on value from a recomputed one. Working out the sales change from
// these totals gives 25.976, which rounds to 25.98, while the answer says 25.97, and the screen
// must show the latter. The third decimal of 1234567.891 checks rounding to 1,234,567.89, and the
// negative profit checks where the sign goes.
const std::string overviewAnswer = R"({
    "today": {"grossSales": 1234567.891, "profit": -1500, "transactionCount": 42},
    "yesterday": {"grossSales": 980000, "profit": 2500.5, "transactionCount": 37},
    "percentChange": {"sales": 25.97, "profit": -160}
})";

// Covers the odd cases of a row: a fractional quantity, a product without a last sale, a quantity
// of zero, and a stock below one. "Loose rice" stands in two lists, so each card has to be read on
// its own.
const std::string productsAnswer = R"({
    "days": 30,
    "topProducts": [
        {"productId": "p1", "name": "Malt drink", "qtySold": 120,
         "lastSoldAt": "2026-03-05T09:30:00.000Z"},
        {"productId": "p2", "name": "Loose rice", "qtySold": 2.5, "lastSoldAt": null}
    ],
    "lowDemand": [
        {"productId": "p3", "name": "Tomato paste", "qtySold": 0, "lastSoldAt": null}
    ],
    "lowStock": [
        {"productId": "p2", "name": "Loose rice", "stockQty": 0.5, "lowStockThreshold": 3},
        {"productId": "p4", "name": "Bottled water", "stockQty": 3, "lowStockThreshold": 5}
    ]
})";

const std::string emptyProducts =
    R"({"days": 30, "topProducts": [], "lowDemand": [], "lowStock": []})";

// The length is given because the text holds a zero byte: without it the string would end after
// the first 9 characters. The 24 counts both line breaks, the zero byte and the 0xFF byte, so
// changing the text means counting again.
const std::string pdfBytes = std::string("%PDF-1.4\n\x00\xff binary\n%%EOF", 24);

/// The scripted service with an admin signed in whose business counts in "GH₵".
struct InsightsFixture {
    // Signing in makes requests of its own, so the record is cleared last and the tests count just
    // what the screen sends. A test that needs another answer scripts the same route again after
    // this.
    InsightsFixture() {
        scriptSignIn(fake, "ADMIN",
                     R"({"id":"s1","softwareName":"Corner Shop","currencySymbol":"GH₵"})");
        fake.on("GET", "/api/analytics/overview", 200, overviewAnswer);
        fake.on("GET", "/api/analytics/products", 200, productsAnswer);
        fake.on("GET", "/api/analytics/export.pdf", 200, pdfBytes, "application/pdf");
        state = signedInState(fake);
        fake.clearRequests();
    }

    /// The requests to `path`, as sent.
    std::vector<RecordedRequest> requestsTo(const std::string& path) const {
        // The path is compared without its query, which is recorded apart: a call with "days=30"
        // is still found under its bare path. The order of sending is kept.
        std::vector<RecordedRequest> found;
        for (const RecordedRequest& request : fake.requests())
            if (request.path == path)
                found.push_back(request);
        return found;
    }

    // Declared before the state, so it is destroyed after it and the service outlives the client
    // that talks to it.
    FakeService fake;
    std::unique_ptr<AppState> state;
};

QString labelText(const QWidget* parent, const char* name) {
    const auto* label = parent->findChild<QLabel*>(name);
    return label ? label->text() : QStringLiteral("<none>");
}

/// Each row of a list card as "name | detail | figure".
QStringList productLines(const QWidget* card) {
    // Handles both kinds of row, so one helper reads sales lists and the low-stock list alike.
    // Low-stock rows have two parts instead of three, and a card without rows gives an empty list.
    QStringList lines;
    for (const QWidget* row : card->findChildren<QWidget*>("productSalesRow"))
        lines << labelText(row, "productName") + " | " + labelText(row, "lastSold") + " | " +
                     labelText(row, "qtySold");
    for (const QWidget* row : card->findChildren<QWidget*>("lowStockLineRow"))
        lines << labelText(row, "productName") + " | " + labelText(row, "stockBadge");
    return lines;
}

/// The card's title, value, badge and comparison as one line.
QString statLine(const QWidget* card) {
    const auto* badge = card->findChild<AppBadge*>("changeBadge");
    return labelText(card, "statTitle") + " | " + labelText(card, "statValue") + " | " +
           (badge ? badge->text() : QStringLiteral("no badge")) + " | " +
           labelText(card, "statComparison");
}

// Null until the cards are built, so polling it with QTRY_VERIFY is how tests wait for the load to
// finish.
QWidget* part(const Window& w, const char* name) {
    return w.screen->findChild<QWidget*>(name);
}

QPushButton* exportButton(const Window& w) {
    return w.screen->findChild<QPushButton*>("exportPdfButton");
}

/// The save-file dialog once the screen shows it; null when none comes.
QFileDialog* awaitSaveDialog(const Window& w) {
    // Looks the dialog up afresh at each poll, because it doesn't exist until the PDF has arrived,
    // and one that exists but isn't visible yet doesn't count.
    const auto shown = [&w] {
        auto* dialog = w.screen->findChild<QFileDialog*>("saveReportDialog");
        return dialog && dialog->isVisible() ? dialog : nullptr;
    };
    return QTest::qWaitFor([&shown] { return shown() != nullptr; }, 5000) ? shown() : nullptr;
}

std::unique_ptr<QWidget> overviewWith(const std::string& percent) {
    // The percent is spliced in as bare JSON, so "-12.5" becomes a number and "null" a real null.
    // Sales and profit get the same value, which lets one row check both cards.
    const std::string answer = R"({"today": {"grossSales": 0, "profit": 0, "transactionCount": 0},
        "yesterday": {"grossSales": 0, "profit": 0, "transactionCount": 0},
        "percentChange": {"sales": )" +
                               percent + R"(, "profit": )" + percent + "}}";
    // Built without a parent, so the caller must own the widget.
    return std::unique_ptr<QWidget>(
        buildOverview(InsightsOverview::fromJson(Json::parse(answer)), "₦"));
}

} // namespace

// QtTest runs initTestCase first and then the tests in declared order. A slot ending in _data
// isn't a test: it supplies the rows for the slot of the same name.
class InsightsScreenTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void changeBadgesFollowTheSign_data();
    void changeBadgesFollowTheSign();
    void lastSoldIsShownInLocalTime_data();
    void lastSoldIsShownInLocalTime();
    void emptyListsSayWhichIsEmpty();
    void showsTheFiguresAsTheServiceSends();
    void aFailedLoadLeavesOnlyTheHeader_data();
    void aFailedLoadLeavesOnlyTheHeader();
    void theReportIsNamedAfterTheDay();
    void exportSavesTheReportWhereChosen();
    void cancellingTheDialogLeavesNoStatus();
    void aFailedExportIsReported();
    void aReportThatCannotBeWrittenNamesThePath();
};

// West Africa Time, one hour ahead of UTC all year, so local times are known.
void InsightsScreenTest::initTestCase() {
    // POSIX counts the offset westwards, so "-1" means one hour ahead of UTC: 09:30Z reads as
    // 10:30. The C library takes up the new value at tzset.
    qputenv("TZ", "WAT-1");
    tzset();
}

void InsightsScreenTest::changeBadgesFollowTheSign_data() {
    QTest::addColumn<QString>("percent");
    QTest::addColumn<QString>("badge");
    QTest::addColumn<BadgeTone>("tone");
    // Zero counts as a rise: it gets the plus sign and the success tone.
    QTest::newRow("no change") << "0"
                               << "+0%" << BadgeTone::success;
    QTest::newRow("a fall") << "-12.5"
                            << "-12.5%" << BadgeTone::danger;
    QTest::newRow("a whole rise") << "50"
                                  << "+50%" << BadgeTone::success;
    QTest::newRow("a fraction keeps its decimals") << "33.33"
                                                   << "+33.33%" << BadgeTone::success;
    // An empty badge text stands for no badge at all, so the tone in this row is a filler that is
    // never compared.
    QTest::newRow("nothing to compare with") << "null"
                                             << "" << BadgeTone::neutral;
}

void InsightsScreenTest::changeBadgesFollowTheSign() {
    QFETCH(QString, percent);
    QFETCH(QString, badge);
    QFETCH(BadgeTone, tone);
    const auto cards = overviewWith(percent.toStdString());
    for (const char* name : {"salesCard", "profitCard"}) {
        const auto* shown = cards->findChild<QWidget*>(name)->findChild<AppBadge*>("changeBadge");
        // A missing badge reads as an empty text, which equals the "" of the null row. In the
        // other rows it fails here, before the tone would be skipped.
        QCOMPARE(shown ? shown->text() : QString(), badge);
        if (shown)
            QCOMPARE(shown->tone(), tone);
    }
    // The answer has no percent for transactions, so that card must not grow a badge whatever the
    // other two show.
    QVERIFY(!cards->findChild<QWidget*>("transactionsCard")->findChild<AppBadge*>());
}

void InsightsScreenTest::lastSoldIsShownInLocalTime_data() {
    QTest::addColumn<QString>("lastSoldAt");
    QTest::addColumn<QString>("shown");
    // The values carry their own JSON quotes, so that the last row can pass a bare null.
    QTest::newRow("morning") << "\"2026-03-05T09:30:00.000Z\""
                             << "last sold 2026-03-05 10:30";
    // One hour on, 23:45:59.999 becomes 00:45:59.999 of the next year. The seconds are cut, not
    // rounded up to 00:46.
    QTest::newRow("late evening is the next day here") << "\"2026-12-31T23:45:59.999Z\""
                                                       << "last sold 2027-01-01 00:45";
    QTest::newRow("never") << "null"
                           << "never sold";
}

void InsightsScreenTest::lastSoldIsShownInLocalTime() {
    QFETCH(QString, lastSoldAt);
    QFETCH(QString, shown);
    const std::string answer = R"({"topProducts": [{"name": "Malt", "qtySold": 1, "lastSoldAt": )" +
                               lastSoldAt.toStdString() + R"(}], "lowDemand": [], "lowStock": []})";
    const std::unique_ptr<QWidget> lists(
        buildProductLists(ProductInsights::fromJson(Json::parse(answer))));
    QCOMPARE(productLines(lists->findChild<QWidget*>("topProductsCard")),
             QStringList{"Malt | " + shown + " | 1 sold"});
}

void InsightsScreenTest::emptyListsSayWhichIsEmpty() {
    const ProductInsights products = ProductInsights::fromJson(Json::parse(emptyProducts));
    const std::unique_ptr<QWidget> lists(buildProductLists(products));
    const std::unique_ptr<QWidget> lowStock(buildLowStock(products.lowStock));
    const QList<std::pair<const QWidget*, QString>> cards{
        {lists->findChild<QWidget*>("topProductsCard"), "Top-selling products"},
        {lists->findChild<QWidget*>("lowDemandCard"), "Slow movers — plan a clearance or reorder"},
        {lowStock.get(), "Low stock"},
    };
    const QStringList empty{"Nothing here yet.", "Nothing here yet.", "Nothing is low on stock."};
    // Cards and empty texts are matched by position, so a card added to one list needs its text at
    // the same place in the other.
    for (qsizetype i = 0; i < cards.size(); ++i) {
        QCOMPARE(labelText(cards[i].first, "listTitle"), cards[i].second);
        QCOMPARE(labelText(cards[i].first, "emptyListLabel"), empty[i]);
        QVERIFY(productLines(cards[i].first).isEmpty());
    }
}

void InsightsScreenTest::showsTheFiguresAsTheServiceSends() {
    InsightsFixture f;
    Window w(*f.state);
    QTRY_VERIFY(part(w, "overviewCards"));
    QVERIFY(w.settled());

    // Counted once the window has settled, so a second load of the same route would show up as a
    // size of 2.
    const auto overview = f.requestsTo("/api/analytics/overview");
    const auto products = f.requestsTo("/api/analytics/products");
    QCOMPARE(overview.size(), std::size_t(1));
    QCOMPARE(overview[0].query, std::string());
    QCOMPARE(products.size(), std::size_t(1));
    QCOMPARE(products[0].query, std::string("days=30"));
    // Opening the screen must not fetch the report; that waits for the button.
    QVERIFY(f.requestsTo("/api/analytics/export.pdf").empty());

    QCOMPARE(labelText(w.screen, "pageTitle"), QString("Sales & insights"));
    QCOMPARE(exportButton(w)->text(), QString("Export PDF"));
    QVERIFY(!w.screen->findChild<QLabel*>("exportStatus")->isVisible());
    QCOMPARE(statLine(part(w, "salesCard")),
             QString("Sales today | GH₵1,234,567.89 | +25.97% | vs GH₵980,000.00 yesterday"));
    QCOMPARE(statLine(part(w, "profitCard")),
             QString("Profit today | GH₵-1,500.00 | -160% | vs GH₵2,500.50 yesterday"));
    QCOMPARE(statLine(part(w, "transactionsCard")),
             QString("Transactions | 42 | no badge | vs 37 yesterday"));

    QCOMPARE(productLines(part(w, "topProductsCard")),
             (QStringList{"Malt drink | last sold 2026-03-05 10:30 | 120 sold",
                          "Loose rice | never sold | 2.5 sold"}));
    QCOMPARE(productLines(part(w, "lowDemandCard")),
             QStringList{"Tomato paste | never sold | 0 sold"});
    QCOMPARE(productLines(part(w, "lowStockCard")),
             (QStringList{"Loose rice | 0.5 left", "Bottled water | 3 left"}));
    for (auto* badge : part(w, "lowStockCard")->findChildren<AppBadge*>())
        QCOMPARE(badge->tone(), BadgeTone::warning);
}

void InsightsScreenTest::aFailedLoadLeavesOnlyTheHeader_data() {
    QTest::addColumn<int>("overviewStatus");
    QTest::addColumn<int>("productsStatus");
    QTest::addColumn<QString>("productsBody");
    // In each row one of the two reads is good and the other fails, by status in the first two and
    // by unreadable content under status 200 in the last two.
    QTest::newRow("overview refused") << 500 << 200 << QString::fromStdString(productsAnswer);
    QTest::newRow("products refused") << 200 << 403 << R"({"error":"Not allowed."})";
    QTest::newRow("a list that is not one")
        << 200 << 200 << R"({"topProducts": {}, "lowDemand": [], "lowStock": []})";
    QTest::newRow("a moment that is not one")
        << 200 << 200
        << R"({"topProducts": [{"name": "Malt", "qtySold": 1, "lastSoldAt": "yesterday"}],
               "lowDemand": [], "lowStock": []})";
}

void InsightsScreenTest::aFailedLoadLeavesOnlyTheHeader() {
    QFETCH(int, overviewStatus);
    QFETCH(int, productsStatus);
    QFETCH(QString, productsBody);
    InsightsFixture f;
    f.fake.on("GET", "/api/analytics/overview", overviewStatus,
              overviewStatus == 200 ? overviewAnswer : R"({"error":"Something broke."})");
    f.fake.on("GET", "/api/analytics/products", productsStatus, productsBody.toStdString());
    Window w(*f.state);
    // Waits for a first request, since a window that hasn't begun to load could pass as settled
    // and the checks for absence would prove nothing.
    QTRY_VERIFY(!f.fake.requests().empty());
    QVERIFY(w.settled());
    // Gives work queued by the answers one more turn, so that cards built late would be caught
    // below.
    QCoreApplication::processEvents();

    // Both stay empty although one answer was good: the figures are shown together or not at all.
    QVERIFY(!w.screen->session()->overview());
    QVERIFY(!w.screen->session()->products());
    for (const char* name : {"overviewCards", "productLists", "lowStockCard"})
        QVERIFY2(!part(w, name), name);
    QVERIFY(labelText(w.screen, "pageTitle") == "Sales & insights");
    QVERIFY(exportButton(w)->isEnabled());
}

void InsightsScreenTest::theReportIsNamedAfterTheDay() {
    QCOMPARE(insightsReportName(QDate(2025, 3, 5)), QString("sales-insights-2025-03-05.pdf"));
}

void InsightsScreenTest::exportSavesTheReportWhereChosen() {
    InsightsFixture f;
    TempDir dir;
    const QString path = QString::fromStdString((dir / "march.pdf").string());
    Window w(*f.state);
    QTRY_VERIFY(part(w, "overviewCards"));

    w.click(exportButton(w));
    // The export counts as running from the click until the file is written or the dialog
    // dismissed. The button stays disabled throughout, including while the dialog is open, so a
    // second export can't start meanwhile.
    QVERIFY(w.screen->session()->isExporting());
    QCOMPARE(exportButton(w)->text(), QString("Exporting…"));
    QVERIFY(!exportButton(w)->isEnabled());

    QFileDialog* dialog = awaitSaveDialog(w);
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QString("Save insights report"));
    QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
    QCOMPARE(QFileInfo(dialog->selectedFiles().value(0)).fileName(),
             insightsReportName(QDate::currentDate()));
    QVERIFY(dialog->nameFilters().join(' ').contains("*.pdf"));
    const auto asked = f.requestsTo("/api/analytics/export.pdf");
    QCOMPARE(asked.size(), std::size_t(1));
    QCOMPARE(asked[0].query, std::string("days=30"));
    QVERIFY(!exportButton(w)->isEnabled());

    // In place of the suggested name, as a user types another.
    dialog->findChild<QLineEdit*>("fileNameEdit")->setText(path);
    // QFileDialog makes accept protected, while QDialog has it public. The call is virtual, so the
    // file dialog's own version still runs and takes up the typed name.
    static_cast<QDialog*>(dialog)->accept();
    QTRY_VERIFY(!w.screen->session()->isExporting());
    QCOMPARE(w.screen->session()->status(), std::optional<QString>("Saved to " + path));
    QCOMPARE(labelText(w.screen, "exportStatus"), "Saved to " + path);
    QVERIFY(w.screen->findChild<QLabel*>("exportStatus")->isVisible());
    QCOMPARE(exportButton(w)->text(), QString("Export PDF"));
    QVERIFY(exportButton(w)->isEnabled());
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // Compares raw bytes: the zero and 0xFF bytes would not survive a detour through text.
    QCOMPARE(saved.readAll(), QByteArray::fromStdString(pdfBytes));
}

void InsightsScreenTest::cancellingTheDialogLeavesNoStatus() {
    InsightsFixture f;
    // The first export fails on purpose, to leave a status behind. Without it, an empty status
    // after the cancel would not show that the old one had been cleared.
    f.fake.on("GET", "/api/analytics/export.pdf", 500, R"({"error":"Something broke."})");
    Window w(*f.state);
    QTRY_VERIFY(part(w, "overviewCards"));
    w.click(exportButton(w));
    QTRY_VERIFY(w.screen->session()->status().has_value());

    // The earlier failure goes as the next export starts, and a cancel adds nothing.
    f.fake.on("GET", "/api/analytics/export.pdf", 200, pdfBytes, "application/pdf");
    w.click(exportButton(w));
    QVERIFY(!w.screen->session()->status());
    QFileDialog* dialog = awaitSaveDialog(w);
    QVERIFY(dialog);
    dialog->reject();
    QTRY_VERIFY(!w.screen->session()->isExporting());
    QVERIFY(!w.screen->session()->status());
    QVERIFY(!w.screen->findChild<QLabel*>("exportStatus")->isVisible());
    QVERIFY(exportButton(w)->isEnabled());
    QCOMPARE(exportButton(w)->text(), QString("Export PDF"));
}

void InsightsScreenTest::aFailedExportIsReported() {
    InsightsFixture f;
    f.fake.on("GET", "/api/analytics/export.pdf", 500, R"({"error":"Something broke."})");
    Window w(*f.state);
    QTRY_VERIFY(part(w, "overviewCards"));
    w.click(exportButton(w));
    QTRY_VERIFY(!w.screen->session()->isExporting());
    // The reason is the till's own sentence, not the "Something broke." that the service sent.
    const QString expected = "Could not export: Could not generate the PDF report.";
    QCOMPARE(w.screen->session()->status(), std::optional<QString>(expected));
    QCOMPARE(labelText(w.screen, "exportStatus"), expected);
    QVERIFY(exportButton(w)->isEnabled());
    // No dialog was offered, and the figures stay.
    QVERIFY(!w.screen->findChild<QFileDialog*>("saveReportDialog"));
    QVERIFY(part(w, "overviewCards"));
}

void InsightsScreenTest::aReportThatCannotBeWrittenNamesThePath() {
    TempDir dir;
    // The folder "missing" is never created, so opening the file has to fail.
    const QString path = QString::fromStdString((dir / "missing" / "report.pdf").string());
    try {
        writeWholeFile(path, "%PDF");
        QFAIL("writing into a missing folder succeeded");
    } catch (const std::runtime_error& error) {
        // Just the start is compared, because the reason after the path may differ between
        // systems.
        QVERIFY(QString::fromUtf8(error.what()).startsWith(path + ": "));
    }
    QVERIFY(!QFile::exists(path));
}

QTEST_MAIN(InsightsScreenTest)
#include "test_insights_screen.moc"
