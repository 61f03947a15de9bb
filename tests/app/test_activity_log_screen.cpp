/*
 * Checks the activity log screen from two sides: the pure functions that lay out its columns, by
 * data rows, and the shown window, against a service started for the test. The window tests seed
 * log entries through the service, open the window, filter through its inputs and button, then
 * compare the rows on screen with the rows read straight from the database. A recorder hooked to
 * the client's network manager shows which query went out. Requests run on the event loop, so
 * results are polled for before they are compared.
 */
#include "api/api_client.h"
#include "models/activity_log_entry.h"
#include "screens/activity_log/activity_list.h"
#include "screens/activity_log/activity_log_screen.h"
#include "screens/activity_log/activity_table.h"
#include "sell_fixture.h"
#include "shown_screen.h"

#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QtTest>

// Test data columns travel as QVariant, so addColumn and QFETCH need this type registered; the
// macro has to stand outside any namespace.
Q_DECLARE_METATYPE(std::optional<QString>)

using namespace brisklane;
using namespace brisklane::testing;

namespace {

using Window = ShownScreen<ActivityLogScreen>;

/// The query of every activity log request the till sends, as sent, in order.
struct SentQueries {
    explicit SentQueries(ApiClient& api) {
        // The entry is added when a reply finishes, not when it is sent. The tests wait for the
        // expected count before they filter again, which keeps finishing order equal to sending
        // order.
        QObject::connect(api.findChild<QNetworkAccessManager*>(), &QNetworkAccessManager::finished,
                         &context, [this](QNetworkReply* reply) {
                             if (reply->url().path() == "/api/activity-log")
                                 queries << reply->url().query(QUrl::FullyEncoded);
                         });
    }

    // Receiver of the connection: once it is destroyed the lambda, which holds this struct's
    // address, can no longer be called.
    QObject context;
    QStringList queries;
};

/// Each row as its four columns joined by " | ".
QStringList shownRows(const Window& w) {
    // A missing table gives an empty list, the same as a table without entries.
    QStringList rows;
    if (const ActivityTable* table = w.screen->entryList()->table())
        for (const ActivityLogEntry& entry : table->entries())
            rows << activityColumns(entry).join(" | ");
    return rows;
}

/// The log as the database holds it, newest first, as the screen shows it.
QStringList storedRows(SellFixture& f, const std::string& where = "1 = 1") {
    // scalar() gives one value per query, so the rows are counted first and then fetched one at a
    // time by offset. COALESCE matters: in SQL, joining text with NULL gives NULL, and the whole
    // row would read as "".
    QStringList rows;
    const int count = std::stoi(f.scalar("SELECT COUNT(*) FROM activity_log WHERE " + where));
    for (int i = 0; i < count; ++i)
        rows << QString::fromStdString(
            f.scalar("SELECT created_at || ' | ' || actor_name || ' | ' || action || ' | ' || "
                     "COALESCE(terminal_id, '') || ' ' || COALESCE(metadata, '') "
                     "FROM activity_log WHERE " +
                     where + " ORDER BY seq DESC LIMIT 1 OFFSET " + std::to_string(i)));
    return rows;
}

void filterBy(const Window& w, const QString& staffName, const QString& action) {
    // Both inputs are set on each call, so a filter from an earlier call cannot linger.
    for (auto [input, text] : {std::pair{"staffNameInput", staffName}, {"actionInput", action}}) {
        auto* line = w.screen->findChild<QLineEdit*>(input);
        if (text.isEmpty())
            line->clear();
        else
            w.type(line, text);
    }
    w.click(w.screen->findChild<QPushButton*>("filterButton"));
}

} // namespace

class ActivityLogScreenTest : public QObject {
    Q_OBJECT

private slots:
    void detailsJoinTerminalAndMetadata_data();
    void detailsJoinTerminalAndMetadata();
    void columnsKeepTheirWidthsWhileTheyFit_data();
    void columnsKeepTheirWidthsWhileTheyFit();
    void listsTheLogAndFiltersItAsTyped();
    void aRefusedFilterKeepsTheEntries();
};

void ActivityLogScreenTest::detailsJoinTerminalAndMetadata_data() {
    QTest::addColumn<std::optional<QString>>("terminalId");
    QTest::addColumn<std::optional<QString>>("metadata");
    QTest::addColumn<QString>("details");
    // The space between the two parts stays even when one is absent, so neither part gives " " and
    // not an empty text.
    const std::optional<QString> none;
    QTest::newRow("both") << std::optional<QString>("till-123456")
                          << std::optional<QString>("Malt drink") << "till-123456 Malt drink";
    QTest::newRow("terminal only")
        << std::optional<QString>("till-123456") << none << "till-123456 ";
    QTest::newRow("metadata only") << none << std::optional<QString>("Malt drink") << " Malt drink";
    QTest::newRow("neither") << none << none << " ";
}

void ActivityLogScreenTest::detailsJoinTerminalAndMetadata() {
    QFETCH(std::optional<QString>, terminalId);
    QFETCH(std::optional<QString>, metadata);
    QFETCH(QString, details);
    const ActivityLogEntry entry{"Ada Obi", "LOGIN", terminalId, metadata,
                                 "2026-03-05T09:30:00.000Z"};
    QCOMPARE(activityColumns(entry),
             (QStringList{"2026-03-05T09:30:00.000Z", "Ada Obi", "LOGIN", details}));
}

void ActivityLogScreenTest::columnsKeepTheirWidthsWhileTheyFit_data() {
    QTest::addColumn<int>("available");
    QTest::addColumn<QList<int>>("widths");
    // The first three widths take 150 + 120 + 150 = 420, and the last gets the rest: 900 - 420 =
    // 480. Below 570 all four shrink in proportion, so 285 halves them, and a negative width
    // counts as zero.
    QTest::newRow("wide") << 900 << QList<int>{150, 120, 150, 480};
    QTest::newRow("just room") << 570 << QList<int>{150, 120, 150, 150};
    QTest::newRow("half") << 285 << QList<int>{75, 60, 75, 75};
    QTest::newRow("none") << -20 << QList<int>{0, 0, 0, 0};
}

void ActivityLogScreenTest::columnsKeepTheirWidthsWhileTheyFit() {
    QFETCH(int, available);
    QFETCH(QList<int>, widths);
    const std::array<int, 4> got = activityColumnWidths(available);
    QCOMPARE(QList<int>(got.begin(), got.end()), widths);
}

void ActivityLogScreenTest::listsTheLogAndFiltersItAsTyped() {
    SellFixture f;
    awaitTask(f.state.api()->reportMissingProduct("5012345678900"));
    awaitTask(f.state.api()->reportMissingProduct("6001234567890"));
    // A clerk whose name starts like the owner's signs in from a client that names no terminal.
    awaitTask(f.state.api()->createStaff({{"name", "Adaeze"},
                                          {"email", "adaeze@example.com"},
                                          {"password", "secret-pass"},
                                          {"role", "FRONT_DESK"}}));
    ApiClient clerk(std::nullopt, QString(), f.state.api()->baseUrl());
    awaitTask(clerk.login("adaeze@example.com", "secret-pass"));
    // Created after the seeding and before the window, so the screen's first load is the first
    // query recorded.
    SentQueries sent(*f.state.api());

    // Declared last, so it is destroyed first: its destructor waits for running requests, which
    // needs the client and the service still alive.
    Window w(f.state);
    QTRY_COMPARE(w.screen->session().records().size(), qsizetype(storedRows(f).size()));
    QCOMPARE(sent.queries, QStringList{""});
    QCOMPARE(shownRows(w), storedRows(f));
    // With no terminal and no metadata the details are a single space, which after the " | "
    // separator leaves two spaces at the end.
    QVERIFY(shownRows(w).first().endsWith("| Adaeze | LOGIN |  "));
    QVERIFY(!w.screen->findChild<QLabel*>("noActivityLabel")->isVisible());

    // The trailing space is sent, so "Adaeze" no longer matches.
    filterBy(w, "Ada ", "");
    // Waiting for the count first makes sure that last() is this filter's query and not the one
    // before.
    QTRY_COMPARE(sent.queries.size(), 2);
    QCOMPARE(sent.queries.last(), QString("actorName=Ada%20"));
    QTRY_COMPARE(shownRows(w), storedRows(f, "actor_name = 'Ada Obi'"));

    // A lower-case part of the action is enough to match REPORT_MISSING_PRODUCT; the two reports
    // seeded above are the two rows expected.
    filterBy(w, "", "missing");
    QTRY_COMPARE(sent.queries.size(), 3);
    QCOMPARE(sent.queries.last(), QString("action=missing"));
    QTRY_COMPARE(shownRows(w), storedRows(f, "action = 'REPORT_MISSING_PRODUCT'"));
    QCOMPARE(shownRows(w).size(), 2);

    filterBy(w, "Ada Obi", "VOID");
    QTRY_COMPARE(sent.queries.size(), 4);
    QCOMPARE(sent.queries.last(), QString("actorName=Ada%20Obi&action=VOID"));
    QTRY_VERIFY(w.screen->session().records().isEmpty());
    QVERIFY(w.screen->findChild<QLabel*>("noActivityLabel")->isVisible());

    // Both cleared: the whole log again.
    filterBy(w, "", "");
    QTRY_COMPARE(sent.queries.size(), 5);
    QCOMPARE(sent.queries.last(), QString());
    QTRY_COMPARE(shownRows(w), storedRows(f));
}

void ActivityLogScreenTest::aRefusedFilterKeepsTheEntries() {
    SellFixture f;
    Window w(f.state);
    QTRY_VERIFY(!w.screen->session().records().isEmpty());
    const QStringList before = shownRows(w);
    auto* button = w.screen->findChild<QPushButton*>("filterButton");
    QVERIFY(button->isEnabled());

    // The window was filled while the owner was signed in; the filter now goes out under a front
    // desk account.
    f.signInAs("FRONT_DESK");
    // No entry carries this name, so a filter that was wrongly applied would empty the list and
    // show up in the last comparison.
    filterBy(w, "Nobody", "");
    // The button is off while the request runs, and its coming back on marks the end of the
    // attempt.
    QVERIFY(!button->isEnabled());
    QTRY_VERIFY(button->isEnabled());
    QVERIFY(w.settled());
    QCOMPARE(shownRows(w), before);
}

// Widgets need a QApplication, which this main creates; the .moc is included because the Q_OBJECT
// class lives in a .cpp file.
QTEST_MAIN(ActivityLogScreenTest)
#include "test_activity_log_screen.moc"
