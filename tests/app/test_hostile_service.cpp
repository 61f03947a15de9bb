#include "api/api_client.h"
#include "api/service_text.h"
#include "components/error_banner.h"
#include "components/transient_message.h"
#include "core_await.h"
#include "screens/branding/branding_screen.h"
#include "screens/reports/reports_screen.h"
#include "screens/rooms/room_form_card.h"
#include "screens/rooms/rooms_screen.h"
#include "screens/rooms/rooms_tab_page.h"
#include "screens/sell/sale_success_dialog.h"
#include "screens/sell/sell_screen.h"
#include "sessions/categories_session.h"
#include "sessions/reports_session.h"
#include "sessions/settings_session.h"
#include "shown_screen.h"
#include "state/app_state.h"
#include "state/credential_store.h"
#include "state/preferences_store.h"
#include "support/hostile_service.h"
#include "support/test_server.h"

#include <QLabel>
#include <QLineEdit>
#include <QNetworkReply>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

using namespace brisklane;
using namespace brisklane::testing;
using namespace std::chrono_literals;

namespace {

struct Route {
    std::string method;
    std::string path;
};

/// One row's hostile service: the route that misbehaves, how, and the sentence an action that
/// meets it shows ("" where the till reads nothing typed from that answer).
struct Hostility {
    Route route;
    Misbehaviour behaviour;
    QString expected;
};

} // namespace

Q_DECLARE_METATYPE(Hostility)

namespace {

/// The real service behind a hostile one, with a hotel set up and its owner signed in. Counts
/// the event loop's turns while a call is on its way.
struct HostileFixture {
    HostileFixture()
        : hostile(server.baseUrl())
        , state(std::make_shared<MemoryPreferencesStore>(),
                std::make_shared<MemoryCredentialStore>(),
                QString::fromStdString(hostile.baseUrl())) {
        awaitTask(state.bootstrap());
        awaitTask(state.completeSetup("Lagoon Inn", "HOTEL", "Ada Obi", "ada@example.com",
                                      "secret-pass"));
        awaitTask(state.api()->createRoom(Json{{"name", "101"}, {"ratePerNight", 250}}));
        const Json soap = awaitTask(state.api()->createProduct(
            Json{{"name", "Soap"}, {"sellingPrice", 500}, {"stockQty", 10}}));
        soapId = soap.at("product").at("id").get<std::string>();
        QObject::connect(&ticker, &QTimer::timeout, &ticker, [this] {
            if (pending())
                ++ticksWhilePending;
        });
        ticker.start(20);
    }

    bool pending() const { return !state.api()->findChildren<QNetworkReply*>().isEmpty(); }

    /// The route misbehaves from now on, under a short deadline.
    void misbehave(const Hostility& hostility) {
        hostile.on(hostility.route.method, hostility.route.path, hostility.behaviour);
        const CallLimits quick{300ms, defaultCallLimits().ordinary.maxAnswerBytes};
        state.api()->setCallLimits({quick, quick, quick, quick, quick, quick});
        ticksWhilePending = 0;
    }

    void mend(const Hostility& hostility) {
        hostile.pass(hostility.route.method, hostility.route.path);
        state.api()->setCallLimits(defaultCallLimits());
    }

    TestServer server;
    HostileService hostile;
    AppState state;
    std::string soapId;
    QTimer ticker;
    int ticksWhilePending = 0;
};

template <typename Screen> QWidget* opened(AppState& state) {
    auto* screen = new Screen(state);
    screen->resize(1000, 760);
    screen->show();
    return screen;
}

template <typename Screen> Screen* as(QWidget* window) {
    return static_cast<Screen*>(window);
}

void click(QWidget* parent, const char* button) {
    QTest::mouseClick(parent->findChild<QPushButton*>(button), Qt::LeftButton);
}

template <typename Records> QStringList namesOf(const Records& records) {
    QStringList names;
    for (const auto& record : records)
        names << record.name;
    return names;
}

/// No call on its way, and no load still running in a screen that counts them (the sell screen
/// reads its products off the network thread, after the call has ended).
bool settled(const HostileFixture& f, QWidget* window) {
    const auto* sell = qobject_cast<SellScreen*>(window);
    return !f.pending() && !(sell && sell->session().isLoading());
}

/// Every failure text the window shows: its visible error banners and transient messages.
QStringList shownErrors(const QWidget* window) {
    QStringList shown;
    for (const ErrorBanner* banner : window->findChildren<ErrorBanner*>())
        if (banner->isVisible())
            shown << banner->message();
    for (const TransientMessage* message : window->findChildren<TransientMessage*>())
        if (message->isVisible())
            shown << message->text();
    return shown;
}

/// The text of the visible error banner of that name; "" when none shows.
QString bannerText(const QWidget* window, const char* name) {
    for (const ErrorBanner* banner : window->findChildren<ErrorBanner*>(name))
        if (banner->isVisible())
            return banner->message();
    return {};
}

/// A screen's background load: the route it reads, a wrongly typed answer for it, how the screen
/// loads again, what it shows, and how the service's data changes meanwhile.
struct LoadCase {
    Route route;
    std::string wrongTypes;
    std::function<QWidget*(AppState&)> open;
    std::function<void(QWidget*)> reload;
    std::function<QStringList(QWidget*)> shows;
    std::function<void(HostileFixture&)> change;
};

const std::map<QString, LoadCase>& loads() {
    static const std::map<QString, LoadCase> all{
        {"sell",
         {{"GET", "/api/products"},
          R"({"products":[{"id":["p1"],"name":"Soap"}]})",
          opened<SellScreen>,
          [](QWidget* w) { as<SellScreen>(w)->session().load(); },
          [](QWidget* w) { return namesOf(as<SellScreen>(w)->session().catalogue().products()); },
          [](HostileFixture& f) {
              awaitTask(f.state.api()->createProduct(Json{{"name", "Rice"}, {"sellingPrice", 90}}));
          }}},
        {"reports",
         {{"GET", "/api/sales/z-report"},
          R"({"grossTotal":{"CASH":1},"transactionCount":[]})",
          opened<ReportsScreen>,
          [](QWidget* w) { as<ReportsScreen>(w)->clearDates(); },
          [](QWidget* w) {
              QStringList shown;
              if (const auto& report = as<ReportsScreen>(w)->session()->zReport())
                  shown << "sales today: " + report->transactionCount;
              for (const SaleRecord& sale : as<ReportsScreen>(w)->session()->sales())
                  shown << sale.id;
              return shown;
          },
          [](HostileFixture& f) {
              const Json body{{"items", Json::array({{{"productId", f.soapId}, {"quantity", 1}}})},
                              {"discountAmount", 0},
                              {"consumptionCharge", 0},
                              {"paymentMethod", "CARD"}};
              awaitTask(f.state.api()->createSale(body, "hostile-sale"));
          }}},
        {"rooms",
         {{"GET", "/api/rooms"},
          R"({"rooms":[{"id":"r1","name":null,"ratePerNight":"lots"}]})",
          opened<RoomsScreen>,
          [](QWidget* w) { as<RoomsScreen>(w)->roomsTab()->session().refresh(); },
          [](QWidget* w) { return namesOf(as<RoomsScreen>(w)->roomsTab()->session().rooms()); },
          [](HostileFixture& f) {
              awaitTask(f.state.api()->createRoom(Json{{"name", "201"}, {"ratePerNight", 90}}));
          }}},
        // The settings screen reads its categories again only after adding one, so adding one
        // is both its reload and the change of the service's data.
        {"settings",
         {{"GET", "/api/categories"},
          R"({"categories":[{"id":7,"name":["Drinks"]}]})",
          opened<BrandingScreen>,
          [](QWidget* w) {
              static int added = 0;
              auto* input = w->findChild<QLineEdit*>("newCategoryInput");
              input->setText(QStringLiteral("Shelf %1").arg(++added));
              click(w, "addCategoryButton");
          },
          [](QWidget* w) { return namesOf(w->findChild<CategoriesSession*>()->categories()); },
          [](HostileFixture&) {}}},
    };
    return all;
}

/// An action the user starts: where its failure shows, the route it sends, a wrongly typed
/// answer somewhere on its way, how the user starts it, and whether it went through (this may
/// close what the success opened). An action the till finishes later by itself when it gets no
/// whole answer (a sale) says whether it was kept for that instead of failing.
struct ActionCase {
    const char* banner;
    Route route;
    Hostility wrongTypes;
    std::function<QWidget*(AppState&)> open;
    std::function<void(QWidget*)> act;
    std::function<bool(QWidget*)> done;
    std::function<bool(QWidget*)> kept = {};
};

SaleSuccessDialog* shownReceipt(QWidget* w) {
    for (auto* dialog : w->findChildren<SaleSuccessDialog*>())
        if (dialog->isVisible())
            return dialog;
    return nullptr;
}

/// Waits for the receipt, closes it, and gives whether it said the sale waits on the till.
bool closedReceiptWasOffline(QWidget* w) {
    if (!QTest::qWaitFor([w] { return shownReceipt(w) != nullptr; }, 10000))
        return false;
    SaleSuccessDialog* receipt = shownReceipt(w);
    const bool offline = receipt->findChild<QLabel*>("offlineSaleNotice") != nullptr;
    receipt->done(QDialog::Accepted);
    return offline &&
           QTest::qWaitFor([w] { return !as<SellScreen>(w)->session().isBusy(); }, 10000);
}

Hostility wronglyTyped(Route route, const std::string& body, const QString& expected) {
    return {std::move(route), {Misbehaviour::Kind::answer, rawAnswer(200, body)}, expected};
}

const std::map<QString, ActionCase>& actions() {
    static const std::map<QString, ActionCase> all{
        // The sale's answer is read leniently: a wrongly typed receipt still shows.
        {"charge a sale",
         {"cartError",
          {"POST", "/api/sales"},
          wronglyTyped(
              {"POST", "/api/sales"},
              R"({"receipt":{"id":7,"items":"all","total":"lots","cashier":[1]},"appliedDiscountRule":{"name":2}})",
              ""),
          opened<SellScreen>,
          [](QWidget* w) {
              auto* screen = as<SellScreen>(w);
              SellSession& session = screen->session();
              if (session.cart().isEmpty())
                  session.addToCart(session.catalogue().products().front());
              auto* tendered = w->findChild<QLineEdit*>("tenderedInput");
              tendered->selectAll();
              QTest::keyClicks(tendered, "500");
              click(w, "chargeButton");
          },
          [](QWidget* w) {
              if (!QTest::qWaitFor([w] { return shownReceipt(w) != nullptr; }, 10000))
                  return false;
              shownReceipt(w)->done(QDialog::Accepted);
              return QTest::qWaitFor([w] { return !as<SellScreen>(w)->session().isBusy(); }, 10000);
          },
          closedReceiptWasOffline}},
        // A save reads the settings back: that read is where a wrongly typed answer shows.
        {"save settings",
         {"settingsError",
          {"PUT", "/api/settings"},
          wronglyTyped({"GET", "/api/settings"},
                       R"({"settings":{"id":"s1","softwareName":7,"taxRate":"7.5"}})",
                       R"("softwareName" must be a text)"),
          opened<BrandingScreen>,
          [](QWidget* w) { click(w, "saveSettingsButton"); },
          [](QWidget* w) {
              return QTest::qWaitFor([w] { return as<BrandingScreen>(w)->settings()->isSaved(); },
                                     10000);
          }}},
        // The new room's answer is not read; the list is loaded again instead.
        {"add a room",
         {"roomFormError",
          {"POST", "/api/rooms"},
          wronglyTyped({"POST", "/api/rooms"}, R"({"room":{"id":7,"name":[]}})", ""),
          opened<RoomsScreen>,
          [](QWidget* w) {
              click(w, "addRoomButton");
              RoomFormCard* form = as<RoomsScreen>(w)->roomsTab()->formCard();
              QTest::keyClicks(form->findChild<QLineEdit*>("roomNameInput"), "102");
              click(form, "saveRoomButton");
          },
          [](QWidget* w) {
              return QTest::qWaitFor(
                  [w] {
                      return !as<RoomsScreen>(w)->roomsTab()->formCard() &&
                             !as<RoomsScreen>(w)->roomsTab()->session().isSaving();
                  },
                  10000);
          }}},
    };
    return all;
}

const QString deadline = "The service did not answer in time.";
const QString cutShort = "The service's answer was cut short.";

/// The hostile behaviours, each as a row for `target` sending `route`.
void addBehaviourRows(const QString& target, const Route& route, const Hostility& wrong) {
    using Kind = Misbehaviour::Kind;
    const auto row = [&](const char* behaviour, Hostility hostility) {
        QTest::addRow("%s: %s", qPrintable(target), behaviour) << target << hostility;
    };
    const std::string head = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n";
    // Plain literals: moc reads a raw string's unbalanced brackets as code.
    row("cut short",
        {route, {Kind::answer, rawAnswer(200, "{\"rooms\":[{\"id\":\"r1\",", 4096)}, cutShort});
    row("reset mid-answer",
        {route, {Kind::reset, rawAnswer(200, "{\"products\":[{\"na", 4096)}, cutShort});
    row("drips its body", {route, {Kind::drip, wrong.behaviour.raw, 50ms}, deadline});
    row("drips its headers",
        {route, {Kind::drip, head + "Content-Length: 2\r\n\r\n{}", 50ms}, deadline});
    row("never answers", {route, {Kind::silence, ""}, deadline});
    row("wrong types", wrong);
}

} // namespace

class HostileServiceTest : public QObject {
    Q_OBJECT

private slots:
    void backgroundLoadsStaySilentAndKeepWhatTheyShow_data();
    void backgroundLoadsStaySilentAndKeepWhatTheyShow();
    void anActionShowsWhyItFailedAndWorksOnceMended_data();
    void anActionShowsWhyItFailedAndWorksOnceMended();
    void aHugeNameIsCutBeforeItIsLaidOut();
    void anAnswerBuiltToBeSlowToReadIsTakenAsBroken();
};

void HostileServiceTest::backgroundLoadsStaySilentAndKeepWhatTheyShow_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<Hostility>("hostility");
    for (const auto& [name, load] : loads())
        addBehaviourRows(name, load.route, wronglyTyped(load.route, load.wrongTypes, ""));
}

// Opened against the broken service the screen stays empty; once it has shown good data, a
// broken reload leaves that data as it was; the next good load shows the service's answer.
// Nothing says a load failed, and no call outlives its deadline.
void HostileServiceTest::backgroundLoadsStaySilentAndKeepWhatTheyShow() {
    QFETCH(QString, target);
    QFETCH(Hostility, hostility);
    const LoadCase& load = loads().at(target);
    HostileFixture f;
    const auto freshView = [&] {
        const std::unique_ptr<QWidget> fresh(load.open(f.state));
        return QTest::qWaitFor([&] { return settled(f, fresh.get()); }, 10000)
                   ? load.shows(fresh.get())
                   : QStringList{"<a fresh screen never settled>"};
    };
    const bool lingers = hostility.expected == deadline;

    f.misbehave(hostility);
    const std::unique_ptr<QWidget> window(load.open(f.state));
    QTRY_VERIFY_WITH_TIMEOUT(settled(f, window.get()), 5000);
    QCOMPARE(load.shows(window.get()), QStringList());
    QCOMPARE(shownErrors(window.get()), QStringList());
    QVERIFY2(!lingers || f.ticksWhilePending > 0, "the window froze while the call was pending");

    f.mend(hostility);
    load.reload(window.get());
    QTRY_VERIFY_WITH_TIMEOUT(settled(f, window.get()), 10000);
    const QStringList good = load.shows(window.get());
    QVERIFY(!good.isEmpty());
    QCOMPARE(good, freshView());

    load.change(f);
    f.misbehave(hostility);
    load.reload(window.get());
    QTRY_VERIFY_WITH_TIMEOUT(settled(f, window.get()), 5000);
    QCOMPARE(load.shows(window.get()), good);
    QCOMPARE(shownErrors(window.get()), QStringList());
    QVERIFY2(!lingers || f.ticksWhilePending > 0, "the window froze while the call was pending");

    f.mend(hostility);
    load.reload(window.get());
    QTRY_VERIFY_WITH_TIMEOUT(settled(f, window.get()), 10000);
    const QStringList mended = load.shows(window.get());
    QVERIFY(mended != good);
    QCOMPARE(mended, freshView());
    QCOMPARE(shownErrors(window.get()), QStringList());
}

void HostileServiceTest::anActionShowsWhyItFailedAndWorksOnceMended_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<Hostility>("hostility");
    for (const auto& [name, action] : actions())
        addBehaviourRows(name, action.route, action.wrongTypes);
}

// The failure's text shows where the user acted, within the deadline, and the same action goes
// through once the service behaves again. A sale that gets no whole answer is kept on the till
// instead, and sent once the service behaves.
void HostileServiceTest::anActionShowsWhyItFailedAndWorksOnceMended() {
    QFETCH(QString, target);
    QFETCH(Hostility, hostility);
    const ActionCase& action = actions().at(target);
    HostileFixture f;
    const std::unique_ptr<QWidget> window(action.open(f.state));
    QTRY_VERIFY_WITH_TIMEOUT(settled(f, window.get()), 10000);

    f.misbehave(hostility);
    action.act(window.get());
    const bool kept = action.kept && !hostility.expected.isEmpty();
    if (hostility.expected.isEmpty())
        QVERIFY(action.done(window.get()));
    else if (kept)
        QVERIFY2(action.kept(window.get()), "the sale was not kept on the till");
    else
        QTRY_COMPARE_WITH_TIMEOUT(bannerText(window.get(), action.banner), hostility.expected,
                                  5000);
    if (hostility.expected == deadline)
        QVERIFY2(f.ticksWhilePending > 0, "the window froze while the call was pending");

    f.mend(hostility);
    if (kept)
        QTRY_COMPARE_WITH_TIMEOUT(f.state.salesWaiting(), 0, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(settled(f, window.get()), 5000);
    action.act(window.get());
    QVERIFY(action.done(window.get()));
    QTRY_VERIFY_WITH_TIMEOUT(settled(f, window.get()), 10000);
    QCOMPARE(shownErrors(window.get()), QStringList());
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
        QTRY_COMPARE_WITH_TIMEOUT(w.screen->session().catalogue().size(), std::size_t(1), 20000);
        const QString name = w.screen->session().catalogue().products().front().name;
        QCOMPARE(name.size(), qsizetype(kLongestServiceText) + 1);
        QVERIFY(name.endsWith(QChar(0x2026)));
        QVERIFY(w.settled());
    }
    {
        ShownScreen<RoomsScreen> w(f.state);
        QTRY_COMPARE_WITH_TIMEOUT(w.screen->roomsTab()->session().rooms().size(), qsizetype(1),
                                  20000);
        QCOMPARE(w.screen->roomsTab()->session().rooms().front().name.size(),
                 qsizetype(kLongestServiceText) + 1);
        for (const QLabel* label : w.screen->findChildren<QLabel*>())
            QVERIFY(label->text().size() <= qsizetype(kLongestServiceText) + 1);
        QVERIFY(w.settled());
    }
}

// An object of 100,000 members, which the library's own reader takes the square of that to read,
// is read in one pass and taken as a broken answer: the screen stays empty and answers at once.
void HostileServiceTest::anAnswerBuiltToBeSlowToReadIsTakenAsBroken() {
    HostileFixture f;
    std::string answer = R"({"rooms":[{"id":"r1","name":"Palm"}])";
    for (int i = 0; i < 100'000; ++i)
        answer += ",\"k" + std::to_string(i) + "\":0";
    answer += "}";
    f.hostile.on("GET", "/api/rooms", {Misbehaviour::Kind::answer, rawAnswer(200, answer)});
    ShownScreen<RoomsScreen> w(f.state);
    QTRY_VERIFY_WITH_TIMEOUT(w.settled(), 5000);
    QVERIFY(w.screen->roomsTab()->session().rooms().isEmpty());
}

QTEST_MAIN(HostileServiceTest)
#include "test_hostile_service.moc"
