#include "api/api_client.h"
#include "api/service_text.h"
#include "components/error_banner.h"
#include "core_await.h"
#include "models/product.h"
#include "screens/branding_screen.h"
#include "screens/reports_screen.h"
#include "screens/rooms_screen.h"
#include "screens/sell_screen.h"
#include "shown_screen.h"
#include "state/app_state.h"
#include "state/credential_store.h"
#include "state/preferences_store.h"
#include "support/hostile_service.h"
#include "support/test_server.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>

using namespace brisklane;
using namespace brisklane::testing;
using namespace std::chrono_literals;

namespace {

QString toQ(const std::string& text) {
    return QString::fromStdString(text);
}

/// The real service behind a hostile one, with a hotel set up and its owner signed in.
struct HostileFixture {
    HostileFixture()
        : hostile(server.baseUrl())
        , state(std::make_shared<MemoryPreferencesStore>(),
                std::make_shared<MemoryCredentialStore>(), toQ(hostile.baseUrl())) {
        awaitTask(state.bootstrap());
        awaitTask(state.completeSetup("Lagoon Inn", "HOTEL", "Ada Obi", "ada@example.com",
                                      "secret-pass"));
        awaitTask(state.api()->createRoom(Json{{"name", "101"}, {"ratePerNight", 250}}));
        awaitTask(state.api()->createProduct(
            Json{{"name", "Soap"}, {"sellingPrice", 500}, {"stockQty", 10}}));
    }

    /// Short deadlines while the service misbehaves; a size limit like the till's own.
    void hurry() {
        const CallLimits quick{300ms, defaultCallLimits().ordinary.maxAnswerBytes};
        state.api()->setCallLimits({quick, quick, quick, quick});
    }

    TestServer server;
    HostileService hostile;
    AppState state;
};

/// One screen as the table drives it: the route that misbehaves, where the screen says why,
/// what makes it ask again, and whether it shows the good answer.
struct ScreenCase {
    std::string path;
    const char* banner;
    std::function<QWidget*(AppState&)> open;
    std::function<void(QWidget*)> ask;
    std::function<bool(QWidget*)> shows;
    std::string wrongTypes;
    QString wrongTypesError;
};

template <typename Screen> QWidget* opened(AppState& state) {
    auto* screen = new Screen(state);
    screen->resize(1000, 760);
    screen->show();
    return screen;
}

void saveSettings(QWidget* screen) {
    QTest::mouseClick(screen->findChild<QPushButton*>("saveSettingsButton"), Qt::LeftButton);
}

const std::map<QString, ScreenCase>& screens() {
    static const std::map<QString, ScreenCase> all{
        {"sell",
         {"/api/products", "loadErrorBanner", opened<SellScreen>,
          [](QWidget* w) { static_cast<SellScreen*>(w)->load(); },
          [](QWidget* w) { return static_cast<SellScreen*>(w)->catalogue().size() == 1; },
          R"({"products":[{"id":["p1"],"name":"Soap"}]})", R"("id" must be a text)"}},
        {"reports",
         {"/api/sales/z-report", "loadErrorBanner", opened<ReportsScreen>,
          [](QWidget* w) { static_cast<ReportsScreen*>(w)->clearDates(); },
          [](QWidget* w) { return static_cast<ReportsScreen*>(w)->zReport().has_value(); },
          R"({"grossTotal":{"CASH":1},"transactionCount":[]})",
          R"("grossTotal" must be a number)"}},
        {"rooms",
         {"/api/rooms", "roomsLoadErrorBanner", opened<RoomsScreen>,
          [](QWidget* w) { static_cast<RoomsScreen*>(w)->refreshRooms(); },
          [](QWidget* w) { return static_cast<RoomsScreen*>(w)->rooms().size() == 1; },
          R"({"rooms":[{"id":"r1","name":null,"ratePerNight":"lots"}]})", R"("name" is required)"}},
        // Settings are read again after every save: that read is the one that misbehaves.
        {"settings",
         {"/api/settings", "settingsError",
          [](AppState& state) {
              QWidget* screen = opened<BrandingScreen>(state);
              saveSettings(screen);
              return screen;
          },
          saveSettings, [](QWidget* w) { return static_cast<BrandingScreen*>(w)->isSaved(); },
          R"({"settings":{"id":"s1","softwareName":7,"taxRate":"7.5"}})",
          R"("softwareName" must be a text)"}},
    };
    return all;
}

const QString deadline = "The service did not answer in time.";
const QString cutShort = "The service's answer was cut short.";

} // namespace

class HostileServiceTest : public QObject {
    Q_OBJECT

private slots:
    void aMisbehavingServiceShowsWhyAndRecovers_data();
    void aMisbehavingServiceShowsWhyAndRecovers();
    void aHugeNameIsCutBeforeItIsLaidOut();
};

void HostileServiceTest::aMisbehavingServiceShowsWhyAndRecovers_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<int>("pauseMs");
    QTest::addColumn<QString>("expected");
    using Kind = Misbehaviour::Kind;
    const std::string head = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n";
    for (const auto& [name, screen] : screens()) {
        const auto row = [&name](const char* behaviour, Kind kind, const std::string& raw,
                                 int pauseMs, const QString& expected) {
            QTest::addRow("%s: %s", qPrintable(name), behaviour)
                << name << static_cast<int>(kind) << QByteArray::fromStdString(raw) << pauseMs
                << expected;
        };
        row("cut short", Kind::answer, rawAnswer(200, R"({"rooms":[{"id":"r1",)", 4096), 0,
            cutShort);
        row("reset mid-answer", Kind::reset, rawAnswer(200, R"({"products":[{"na)", 4096), 0,
            cutShort);
        row("drips its body", Kind::drip, rawAnswer(200, screen.wrongTypes), 50, deadline);
        row("drips its headers", Kind::drip, head + "Content-Length: 2\r\n\r\n{}", 50, deadline);
        row("never answers", Kind::silence, "", 0, deadline);
        row("wrong types", Kind::answer, rawAnswer(200, screen.wrongTypes), 0,
            screen.wrongTypesError);
    }
}

void HostileServiceTest::aMisbehavingServiceShowsWhyAndRecovers() {
    QFETCH(QString, screen);
    QFETCH(int, kind);
    QFETCH(QByteArray, raw);
    QFETCH(int, pauseMs);
    QFETCH(QString, expected);
    const ScreenCase& shown = screens().at(screen);

    HostileFixture f;
    f.hostile.on("GET", shown.path,
                 {static_cast<Misbehaviour::Kind>(kind), raw.toStdString(),
                  std::chrono::milliseconds(pauseMs)});
    f.hurry();
    ApiClient& api = *f.state.api();
    const auto waiting = [&api] { return !api.findChildren<QNetworkReply*>().isEmpty(); };
    int ticksWhileWaiting = 0;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, this, [&] { ticksWhileWaiting += waiting() ? 1 : 0; });
    ticker.start(20);

    std::unique_ptr<QWidget> window(shown.open(f.state));
    auto* banner = window->findChild<ErrorBanner*>(shown.banner);
    QVERIFY(banner);
    QTRY_COMPARE_WITH_TIMEOUT(banner->message(), expected, 5000);
    QVERIFY(banner->isVisible());
    if (expected == deadline)
        QVERIFY2(ticksWhileWaiting > 0, "the window did not tick while the call was pending");
    QTRY_VERIFY(!waiting());

    // The service mends: asking again shows its answer.
    f.hostile.pass("GET", shown.path);
    f.state.api()->setCallLimits(defaultCallLimits());
    shown.ask(window.get());
    QTRY_VERIFY_WITH_TIMEOUT(shown.shows(window.get()), 10000);
    QTRY_VERIFY(banner->isHidden());
    QTRY_VERIFY(!waiting());
}

// A 50 MB name reaches the screens cut to a length that lays out at once.
void HostileServiceTest::aHugeNameIsCutBeforeItIsLaidOut() {
    HostileFixture f;
    const std::string huge(50 * 1024 * 1024, 'N');
    const std::string product =
        R"({"products":[{"id":"p1","name":")" + huge + R"(","sellingPrice":500}]})";
    f.hostile.on("GET", "/api/products", {Misbehaviour::Kind::answer, rawAnswer(200, product)});
    const std::string room = R"({"rooms":[{"id":"r1","name":")" + huge + R"("}]})";
    f.hostile.on("GET", "/api/rooms", {Misbehaviour::Kind::answer, rawAnswer(200, room)});

    {
        ShownScreen<SellScreen> w(f.state);
        QTRY_COMPARE_WITH_TIMEOUT(w.screen->catalogue().size(), std::size_t(1), 20000);
        const QString name = w.screen->catalogue().products().front().name;
        QCOMPARE(name.size(), qsizetype(kLongestServiceText) + 1);
        QVERIFY(name.endsWith(QChar(0x2026)));
        QVERIFY(w.settled());
    }
    {
        ShownScreen<RoomsScreen> w(f.state);
        QTRY_COMPARE_WITH_TIMEOUT(w.screen->rooms().size(), qsizetype(1), 20000);
        QCOMPARE(w.screen->rooms().front().name.size(), qsizetype(kLongestServiceText) + 1);
        for (const QLabel* label : w.screen->findChildren<QLabel*>())
            QVERIFY(label->text().size() <= qsizetype(kLongestServiceText) + 1);
        QVERIFY(w.settled());
    }
}

QTEST_MAIN(HostileServiceTest)
#include "test_hostile_service.moc"
