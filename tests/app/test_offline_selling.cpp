// Selling while the service is out of reach, on the till's core: the service behind a link that
// the test cuts (a proxy), the real service behind it. A sale the service does not confirm is
// kept and sent once; the receipt the till computes equals what the service records; a till
// started without its service sells on as the cashier who was signed in.

#include "api/api_client.h"
#include "api/api_exception.h"
#include "common/receipt_escpos.h"
#include "core_await.h"
#include "models/product_catalogue.h"
#include "models/sale_cart.h"
#include "offline_fixture.h"
#include "services/catalogue_loader.h"
#include "services/checkout.h"
#include "services/outbox/outbox_sender.h"
#include "services/outbox/outbox_store.h"
#include "services/startup.h"
#include "state/app_state.h"
#include "state/credential_store.h"
#include "state/preferences_store.h"
#include "state/service_watch.h"
#include "support/free_port.h"
#include "support/temp_dir.h"
#include "support/test_server.h"

#include <QSignalSpy>
#include <QtTest>

using namespace brisklane;
using namespace brisklane::testing;
using namespace std::chrono_literals;

namespace {

/// The amounts a receipt states, for comparing a printed one with a recorded one.
Json amountsOf(const Json& receipt) {
    Json amounts;
    // A key the receipt lacks is copied as null, so an absent field and an explicit null compare
    // as equal, while a real amount on one side alone still makes the two differ.
    for (const char* key :
         {"subtotal", "discountAmount", "appliedDiscountRule", "taxAmount", "total"})
        amounts[key] = receipt.value(key, Json());
    return amounts;
}

/// A sign-in token whose "exp" says it stopped working an hour ago.
QString expiredToken() {
    // A JSON Web Token carries its claims in the middle of three parts joined by dots, as
    // base64url without padding. The other two parts are fixed text here; the claim that matters
    // is "exp", 3600 seconds in the past.
    const QByteArray payload =
        QByteArray::fromStdString(Json{{"exp", QDateTime::currentSecsSinceEpoch() - 3600}}.dump())
            .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    return QStringLiteral("eyJhbGciOiJIUzI1NiJ9.") + payload + QStringLiteral(".c2ln");
}

} // namespace

// QTest carries a data column in a QVariant, so the type has to be known to the meta-type system
// before addColumn and QFETCH can use it.
Q_DECLARE_METATYPE(Misbehaviour)

class OfflineSellingTest : public QObject {
    Q_OBJECT

private slots:
    void anOfflineReceiptEqualsTheRecordedSale_data();
    void anOfflineReceiptEqualsTheRecordedSale();
    void aSaleTheServiceDoesNotConfirmIsKeptAndRecordedOnce_data();
    void aSaleTheServiceDoesNotConfirmIsKeptAndRecordedOnce();
    void aTillStartedWithoutItsServiceSellsOnAsItsCashier();
    void aTillResumesOfflineOnlyWithAKeptSignInAndSettings_data();
    void aTillResumesOfflineOnlyWithAKeptSignInAndSettings();
    void theWatchRunsTheKeeperAtMostOnceInItsPause();
};

void OfflineSellingTest::anOfflineReceiptEqualsTheRecordedSale_data() {
    QTest::addColumn<int>("quantity");
    // Names what the owner changes after the link is cut, or "split" for how the cart is paid;
    // empty means nothing changes. The test compares these texts literally, so a new value needs
    // its own branch there.
    QTest::addColumn<QString>("meanwhile");
    // 2 × (450 + 1200) = 3300 reaches the 3000 rule; 1 × 1650 reaches none.
    QTest::newRow("no rule reached") << 1 << "";
    QTest::newRow("an automatic rule") << 2 << "";
    QTest::newRow("the rule switched off and a better one added") << 2 << "rule changed";
    QTest::newRow("the rule deleted") << 2 << "rule deleted";
    QTest::newRow("a price changed") << 1 << "price changed";
    QTest::newRow("the tax rate changed") << 2 << "tax changed";
    QTest::newRow("a product deleted") << 1 << "product deleted";
    QTest::newRow("paid in parts, the rule taken off the cash") << 2 << "split";
}

// What the customer was charged while offline is what the service records, whatever changed on
// the service meanwhile.
void OfflineSellingTest::anOfflineReceiptEqualsTheRecordedSale() {
    QFETCH(int, quantity);
    QFETCH(QString, meanwhile);
    OfflineFixture f;
    // A rate of 7.5 and a price of 1200.5 keep amounts off whole numbers: 7.5 % of 1650.5 is
    // 123.7875, so till and service must round alike to agree.
    awaitTask(f.owner.updateSettings(Json{{"taxRate", 7.5}}));
    const std::string soap = f.addProduct("Soap", 450);
    f.addProduct("Rice", 1200.5);
    const std::string rule = f.addRule("Big basket", 3000, "PERCENT", 10);
    // Loaded before the cut and before the changes below, so the till prices the sale from the old
    // lists while the service already holds the new ones.
    const SharedCatalogue catalogue = f.loadLists();

    // The owner's client must still reach the service after this, since the changes below are
    // awaited; what the cut stops is the till's own calls.
    f.cut();
    if (meanwhile == "rule changed") {
        awaitTask(f.owner.updateDiscount(toQ(rule), Json{{"active", false}}));
        // On a basket of 2 × 1650.5 = 3301 the old rule takes 10 %, 330.10, and this one would
        // take 900. A service that priced the late sale by its current rules would record another
        // total.
        f.addRule("Bigger basket", 100, "FLAT", 900);
    } else if (meanwhile == "rule deleted") {
        awaitTask(f.owner.deleteDiscount(toQ(rule)));
    } else if (meanwhile == "price changed") {
        awaitTask(f.owner.updateProduct(toQ(soap), Json{{"name", "Soap"}, {"sellingPrice", 999}}));
    } else if (meanwhile == "tax changed") {
        awaitTask(f.owner.updateSettings(Json{{"taxRate", 20}}));
    } else if (meanwhile == "product deleted") {
        awaitTask(f.owner.deleteProduct(toQ(soap)));
    }
    SaleCart cart = OfflineFixture::cartOf(catalogue, quantity);
    // Card 1000 and transfer 500 are typed in, and the cash part is not: it is what remains of the
    // total, which is why the receipt must list three parts. The 2000 tendered has to cover that
    // remainder.
    if (meanwhile == "split") {
        cart.paymentMethod = "SPLIT";
        cart.cardPartInput = "1000";
        cart.transferPartInput = "500";
        cart.selectedBank = "Kuda";
        cart.tenderedInput = "2000";
    }
    // Taken before charging and kept, because the same key is used again below to ask the service
    // which receipt it recorded.
    const QString key = cart.chargeKey();
    const ChargedSale sale = awaitTask(chargeSale(*f.state, cart, key));
    QVERIFY(sale.queued);
    QCOMPARE(sale.receipt.value("offline", false), true);
    if (meanwhile == "split") {
        const Json& parts = sale.receipt["payments"];
        QCOMPARE(parts.size(), 3u);
        QCOMPARE(parts[2]["transferBank"], Json("Kuda"));
        QVERIFY(QByteArray::fromStdString(buildReceiptEscPos(sale.receipt))
                    .contains("Transfer (Kuda): NGN 500.00"));
    }

    f.restore();
    // The sender works on its own timers after the link returns, so the test polls the count
    // instead of expecting it at once.
    QTRY_COMPARE_WITH_TIMEOUT(f.state->salesWaiting(), 0, 15000);
    QCOMPARE(f.state->salesNeedingAttention(), 0);
    // Sent again with its key, the sale gives the receipt the service recorded, and no other.
    ApiClient cashier(f.state->api()->token(), "till-check", toQ(f.server.baseUrl()));
    // The queue is new in this fixture, so its first entry has id 1. A sent entry keeps its body,
    // which lets the test repeat exactly the request the till made.
    const Json recorded =
        awaitTask(cashier.createSale(f.state->outbox()->entry(1)->body, key))["receipt"];
    QCOMPARE(amountsOf(recorded), amountsOf(sale.receipt));
    for (const char* key : {"paymentMethod", "payments", "amountTendered", "changeDue"})
        QCOMPARE(recorded.value(key, Json()), sale.receipt.value(key, Json()));
    // Counted after the repeat above, so it covers both the late sending and the second request
    // with the same key.
    QCOMPARE(f.recordedSales(), 1);
}

void OfflineSellingTest::aSaleTheServiceDoesNotConfirmIsKeptAndRecordedOnce_data() {
    QTest::addColumn<Misbehaviour>("answer");
    QTest::addColumn<bool>("kept");
    // How many sales the service holds right after the charge, before any retry: 1 when the
    // request got through and its answer was lost, 0 when the link answered in the service's
    // place.
    QTest::addColumn<int>("recordedAtOnce");
    QTest::newRow("recorded, but the answer lost")
        << Misbehaviour{Misbehaviour::Kind::swallow, ""} << true << 1;
    QTest::newRow("a 503") << Misbehaviour{Misbehaviour::Kind::answer,
                                           rawAnswer(503, R"({"error":"Busy."})")}
                           << true << 0;
    // A 409 is a definite answer about this sale, unlike a lost answer or a 503, so queueing it
    // would only repeat the refusal. It comes out of chargeSale as an exception instead.
    QTest::newRow("a refusal is the cashier's to read")
        << Misbehaviour{Misbehaviour::Kind::answer,
                        rawAnswer(409, R"({"error":"Not enough stock for Soap."})")}
        << false << 0;
}

void OfflineSellingTest::aSaleTheServiceDoesNotConfirmIsKeptAndRecordedOnce() {
    QFETCH(Misbehaviour, answer);
    QFETCH(bool, kept);
    QFETCH(int, recordedAtOnce);
    OfflineFixture f;
    f.addProduct("Soap", 450);
    const SharedCatalogue catalogue = f.loadLists();

    f.link.on("POST", "/api/sales", answer);
    SaleCart cart = OfflineFixture::cartOf(catalogue, 1);
    const QString key = cart.chargeKey();
    if (!kept) {
        const auto refusal = awaitError<ApiException>(chargeSale(*f.state, cart, key));
        QVERIFY(refusal);
        QCOMPARE(refusal->message(), QString("Not enough stock for Soap."));
        QCOMPARE(f.state->salesWaiting(), 0);
        // Nothing was queued, so the retry steps below have no entry to work on.
        return;
    }
    const ChargedSale sale = awaitTask(chargeSale(*f.state, cart, key));
    QVERIFY(sale.queued);
    QCOMPARE(f.state->salesWaiting(), 1);
    QCOMPARE(f.recordedSales(), recordedAtOnce);

    f.link.pass("POST", "/api/sales");
    // Without waking, the sender would try again only when its pause ends; the link must pass
    // sales again before this, or the new try fails like the first.
    f.state->outboxSender()->wake();
    QTRY_COMPARE_WITH_TIMEOUT(f.state->salesWaiting(), 0, 15000);
    // In the lost-answer row the service has now received the sale twice with one key, and the
    // count must still be 1.
    QCOMPARE(f.recordedSales(), 1);
    // The id comes from the service's answer, so its presence shows that the retry was confirmed
    // and not merely dropped from the count.
    QVERIFY(f.state->outbox()->entry(1)->serviceSaleId);
}

// The cashier who was signed in goes on selling after a restart without the service, from what
// the till kept; once the service answers, the kept sign-in is checked and the sale sent.
void OfflineSellingTest::aTillStartedWithoutItsServiceSellsOnAsItsCashier() {
    OfflineFixture f;
    awaitTask(f.owner.updateSettings(Json{{"taxRate", 7.5}}));
    f.addProduct("Soap", 450);
    // Leaves the settings and the catalogue on the till's disk, which the restarted till has to
    // live on.
    f.loadLists();
    const QString signedIn = f.state->user()->id;

    f.cut();
    f.startTill();
    LocalServerOptions elsewhere;
    // A port that was just found free, so startup does not meet a service that happens to run on
    // this computer.
    elsewhere.port = freePort();
    awaitTask(startup(*f.state, elsewhere));
    QVERIFY(f.state->user());
    QCOMPARE(f.state->user()->id, signedIn);
    QVERIFY(f.state->isOffline());
    // Resuming offline counts as a successful start: the outage shows in isOffline(), not as a
    // problem that would keep the cashier out.
    QCOMPARE(f.state->serviceProblem(), std::nullopt);
    QCOMPARE(f.state->settings()->taxRate, 7.5);

    const SharedCatalogue kept = awaitTask(fetchKeptCatalogue(*f.state));
    QCOMPARE(kept->size(), std::size_t(1));
    const ChargedSale sale = f.charge(OfflineFixture::cartOf(kept, 3));
    QVERIFY(sale.queued);
    QCOMPARE(sale.receipt.value("cashierName", ""), "Ada Obi");
    // Three pieces sold and not yet recorded are reported per product id, so that they can be
    // taken off the stock shown.
    QCOMPARE(f.state->quantitiesWaiting().value(kept->products().front().id), 3.0);

    // Set up before the link returns, because a signal sent earlier than the spy would not be
    // counted.
    QSignalSpy changes(f.state.get(), &AppState::changed);
    f.restore();
    QTRY_COMPARE_WITH_TIMEOUT(f.state->salesWaiting(), 0, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(!f.state->isOffline(), 5000);
    QTRY_VERIFY(changes.count() >= 1);
    // The kept sign-in has met the service again by now, and a valid one must survive that.
    QVERIFY(f.state->user());
    QCOMPARE(f.recordedSales(), 1);
}

void OfflineSellingTest::aTillResumesOfflineOnlyWithAKeptSignInAndSettings_data() {
    QTest::addColumn<QString>("missing");
    QTest::newRow("signed out") << "sign-in";
    QTest::newRow("the sign-in expired") << "expired";
    QTest::newRow("nothing loaded") << "answers";
}

void OfflineSellingTest::aTillResumesOfflineOnlyWithAKeptSignInAndSettings() {
    QFETCH(QString, missing);
    OfflineFixture f;
    if (missing == "sign-in")
        awaitTask(f.state->logout());
    // Replaces the token after the fixture signed in and before the restart, so the new till finds
    // a sign-in, but one past its "exp".
    if (missing == "expired")
        awaitTask(f.credentials->write("corvel_token", expiredToken()));
    // Removes what the till kept from the service and leaves the sign-in, so the two conditions
    // are tested apart.
    if (missing == "answers")
        std::filesystem::remove_all(f.folder / "offline");

    f.cut();
    f.startTill();
    LocalServerOptions elsewhere;
    elsewhere.port = freePort();
    awaitTask(startup(*f.state, elsewhere));
    QCOMPARE(f.state->user(), std::nullopt);
    // The opposite of a resumed start: with no cashier to go on as, the outage has to be reported
    // as a problem.
    QVERIFY(f.state->serviceProblem());
    QVERIFY(!awaitTask(f.state->resumeOffline()));
    if (missing != "sign-in")
        QVERIFY2(f.credentials->stored("corvel_token").has_value(),
                 "an outage must not forget a sign-in");
}

// A till on this computer's own service starts it again when calls cannot connect, but not on
// every failing call.
void OfflineSellingTest::theWatchRunsTheKeeperAtMostOnceInItsPause() {
    // Nothing listens on this port, so calls fail to connect, which is the kind of failure the
    // keeper is for.
    ApiClient api(std::nullopt, "till-watch",
                  QStringLiteral("http://127.0.0.1:%1").arg(freePort()));
    // Ten minutes between probes keeps the watch's own calls out of this short test, so the runs
    // counted come from failingCall alone. The 600 ms is the least time between two runs of the
    // keeper.
    ServiceWatch watch(api, ServiceWatchTiming{.probeEvery = 10min, .keepEvery = 600ms});
    int kept = 0;
    watch.keepServiceWith([&kept]() -> QCoro::Task<> {
        ++kept;
        co_return;
    });
    QSignalSpy offline(&watch, &ServiceWatch::offlineChanged);
    const auto failingCall = [&api] {
        awaitError<std::exception>(api.req("GET", "/api/settings"));
    };
    failingCall();
    failingCall();
    failingCall();
    QCOMPARE(kept, 1);
    // Three failures are one change of state, so the signal comes once.
    QCOMPARE(offline.count(), 1);
    QVERIFY(watch.isOffline());
    // Longer than the 600 ms pause, so the next failure may run the keeper again.
    QTest::qWait(700);
    failingCall();
    QCOMPARE(kept, 2);
}

// No widgets are used, so an application object without a GUI is enough and the test needs no
// display.
QTEST_GUILESS_MAIN(OfflineSellingTest)
#include "test_offline_selling.moc"
