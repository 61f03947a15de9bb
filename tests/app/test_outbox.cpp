/*
 * Tests the durable queue of unsent sales and the sender that empties it, first the store alone
 * and then both against a real service or a scripted one. A sale is queued under its idempotency
 * key with its cashier's token kept apart in the credential store; waking the sender posts what
 * waits, oldest first, and the answer decides the entry's next state. A recorded sale becomes
 * Sent, a refused one NeedsAttention, and one without a usable answer or sign-in stays Waiting.
 * Sending runs on the event loop, so the tests wake the sender and then poll the store for the
 * outcome.
 */
#include "api/api_client.h"
#include "api/api_exception.h"
#include "core_await.h"
#include "sell_fixture.h"
#include "services/outbox/outbox_sender.h"
#include "services/outbox/outbox_store.h"
#include "state/credential_store.h"
#include "support/child_process.h"
#include "support/fake_service.h"
#include "support/free_port.h"
#include "support/temp_dir.h"
#include "support/test_certificates.h"
#include "support/test_server.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>
#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

using namespace brisklane;
using namespace brisklane::testing;
using namespace std::chrono_literals;

namespace {

QString toQ(const std::string& text) {
    return QString::fromStdString(text);
}

QString pathOf(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

/// A card sale of the products, one of each, as the sell screen's online body reads.
Json cardSale(const std::vector<std::string>& productIds) {
    Json items = Json::array();
    // Products are not merged: an id given twice would make two lines of quantity 1, not one line
    // of 2.
    for (const auto& id : productIds)
        items.push_back({{"productId", id}, {"quantity", 1}});
    return {{"items", items},
            {"discountAmount", 0},
            {"consumptionCharge", 0},
            {"paymentMethod", "CARD"}};
}

// Fills in what a test does not care about with fixed values. The id, state and attempts are left
// at their defaults, and the id to use afterwards is the one enqueue returns.
QueuedSale queued(const QString& key, const QString& cashierId, Json body) {
    QueuedSale sale;
    sale.idempotencyKey = key;
    sale.body = std::move(body);
    sale.cashierId = cashierId;
    sale.cashierName = QStringLiteral("Ada Obi");
    sale.terminalId = QStringLiteral("till-100200");
    sale.soldAt = QStringLiteral("2026-01-02T10:00:00+01:00");
    return sale;
}

// A file that cannot be opened reads as empty text, so a search that expects to find nothing needs
// another one beside it that must succeed.
std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The permission bits without the file type. A file that cannot be examined gives 0, which never
// equals the 0600 the test expects, so a missing file fails the check.
unsigned modeOf(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return 0;
    return info.st_mode & 0777;
}

/// An account of the business made through the service, signed in on a client of its own.
struct Cashier {
    QString id;
    QString token;
};

Cashier addCashier(SellFixture& f, const std::string& email) {
    awaitTask(f.state.api()->createStaff({{"name", "Bola Ade"},
                                          {"email", email},
                                          {"password", "secret-pass"},
                                          {"role", "FRONT_DESK"}}));
    // Signing in on a separate client leaves the fixture's own client and its token as they were,
    // so both accounts can be used side by side.
    ApiClient client(std::nullopt, "till-100300", toQ(f.server.baseUrl()));
    const Json answer = awaitTask(client.login(toQ(email), "secret-pass"));
    return {toQ(answer["user"]["id"].get<std::string>()), toQ(answer["token"].get<std::string>())};
}

/// The queue and its sender against one service, with a client that has no sign-in of its own
/// (every queued sale goes out with the token kept for its cashier).
struct Outbox {
    // With pauses of 60 s no timed retry falls within the 15 s the tests wait, so a second attempt
    // comes from an explicit wake(). That is what makes exact attempt counts possible; the pause
    // test passes shorter values.
    explicit Outbox(const QString& baseUrl, const QString& path = QStringLiteral(":memory:"),
                    OutboxSender::Pauses pauses = {60s, 60s})
        : store(path)
        , api(std::nullopt, "till-100200", baseUrl)
        , sender(store, api, credentials, pauses) {}

    /// Queues the sale with the cashier's token kept.
    qint64 add(const QueuedSale& sale, const QString& token) {
        // The token goes in before the sale, because the sender passes over a waiting sale whose
        // cashier has no kept sign-in.
        awaitTask(sender.keepCashierToken(sale.cashierId, token));
        return store.enqueue(sale);
    }

    // The order matters: the sender is built from the three members above it, so it has to be
    // declared last, to be made after them and destroyed before them.
    OutboxStore store;
    MemoryCredentialStore credentials;
    ApiClient api;
    OutboxSender sender;
};

} // namespace

// Needed for the "state" column of the manager test, whose values QTest stores in a QVariant.
Q_DECLARE_METATYPE(QueuedSale::State)

class OutboxTest : public QObject {
    Q_OBJECT

private slots:
    void entriesKeepEveryFieldAndTheirOrderAcrossReopening();
    void aKeyQueuedTwiceIsOneEntry();
    void statesMoveAndCountWhatIsUnsent();
    void badInputIsRefusedClearly();
    void theFileIsOwnerOnlyAndNeverHoldsTheToken();
    void aSaleQueuedBeforeAKill9IsSentAtTheNextStart();
    void salesGoOutOldestFirstEachWithItsOwnKey();
    void aKeyAlreadyRecordedIsNeverASecondSale();
    void anExpiredSignInWaitsForItsCashierWithoutBlockingOthers();
    void aRefusalNeedsAttentionUntilSentAgain();
    void noAnswerKeepsTheSaleWaiting_data();
    void noAnswerKeepsTheSaleWaiting();
    void pausesGrowFromTheFirstToTheLongest();
    void aManagerSendsASaleNamingItsCashier_data();
    void aManagerSendsASaleNamingItsCashier();
};

void OutboxTest::entriesKeepEveryFieldAndTheirOrderAcrossReopening() {
    TempDir dir;
    const QString path = pathOf(dir / "outbox.db");
    const Json body = {{"items", {{{"productId", "p-1"}, {"quantity", 2}}}},
                       {"discountAmount", 150.5},
                       {"paymentMethod", "CASH"},
                       {"amountTendered", 1500}};
    {
        // The inner block closes this store before the file is opened again, so what is read below
        // comes from disk and not from the first object.
        OutboxStore store(path);
        QueuedSale first = queued("key-1", "cashier-1", body);
        // A letter outside ASCII shows that text survives the round trip through the file
        // unchanged.
        first.cashierName = QStringLiteral("Ngozi Éze");
        first.terminalId = QStringLiteral("till-123456");
        first.soldAt = QStringLiteral("2026-03-04T18:30:05+01:00");
        store.enqueue(first);
        store.enqueue(queued("key-2", "cashier-2", cardSale({"p-2"})));
        store.enqueue(queued("key-3", "cashier-1", cardSale({"p-3"})));
        // Ids in a new queue start at 1, so this is the first sale. Two calls must add up to 2
        // after reopening, not start over.
        store.recordAttempt(1);
        store.recordAttempt(1);
    }

    OutboxStore reopened(path);
    const std::vector<QueuedSale> waiting = reopened.waiting();
    QCOMPARE(waiting.size(), std::size_t{3});
    QCOMPARE(waiting[0].idempotencyKey, QStringLiteral("key-1"));
    QCOMPARE(waiting[1].idempotencyKey, QStringLiteral("key-2"));
    QCOMPARE(waiting[2].idempotencyKey, QStringLiteral("key-3"));
    QVERIFY(waiting[0].id < waiting[1].id && waiting[1].id < waiting[2].id);

    const QueuedSale& first = waiting[0];
    QCOMPARE(first.body.dump(), body.dump()); // key order and 1500 vs 150.5 kept
    QCOMPARE(first.cashierId, QStringLiteral("cashier-1"));
    QCOMPARE(first.cashierName, QStringLiteral("Ngozi Éze"));
    QCOMPARE(first.terminalId, QStringLiteral("till-123456"));
    QCOMPARE(first.soldAt, QStringLiteral("2026-03-04T18:30:05+01:00"));
    QCOMPARE(first.state, QueuedSale::State::Waiting);
    QCOMPARE(first.serviceSaleId, std::nullopt);
    QCOMPARE(first.problem, std::nullopt);
    QCOMPARE(first.attempts, 2);
}

void OutboxTest::aKeyQueuedTwiceIsOneEntry() {
    OutboxStore store(":memory:");
    const qint64 id = store.enqueue(queued("key-1", "cashier-1", cardSale({"p-1"})));
    // Marked sent before the key is queued again, so the test also shows that a repeat does not
    // put a finished sale back in line.
    store.markSent(id, "sale-1");
    QCOMPARE(store.enqueue(queued("key-1", "cashier-1", cardSale({"p-2"}))), id);

    const auto entry = store.entry(id);
    QVERIFY(entry);
    // The second call offered p-2; the entry still holds p-1. The first body stands, since that is
    // what the service may already have seen under this key.
    QCOMPARE(entry->body.dump(), cardSale({"p-1"}).dump());
    QCOMPARE(entry->state, QueuedSale::State::Sent);
    QCOMPARE(store.waitingCount(), 0);
}

void OutboxTest::statesMoveAndCountWhatIsUnsent() {
    OutboxStore store(":memory:");
    const qint64 sent = store.enqueue(queued("k-sent", "ada", cardSale({"p-1", "p-2"})));
    const qint64 refused = store.enqueue(queued("k-refused", "bola", cardSale({"p-1"})));
    const qint64 waiting = store.enqueue(queued("k-waiting", "ada", cardSale({"p-1", "p-3"})));
    store.markSent(sent, "sale-9");
    store.markNeedsAttention(refused, "A product in this sale was never in the catalogue.");

    QCOMPARE(store.waitingCount(), 1);
    // Waiting and needing attention are counted apart: of the three sales one is sent, one refused
    // and one waiting, so both counts are 1.
    QCOMPARE(store.attentionCount(), 1);
    QCOMPARE(store.entry(sent)->serviceSaleId, std::optional<QString>("sale-9"));
    const auto attention = store.needingAttention();
    QCOMPARE(attention.size(), std::size_t{1});
    QCOMPARE(attention[0].id, refused);
    QCOMPARE(attention[0].problem,
             std::optional<QString>("A product in this sale was never in the catalogue."));
    // The goods of every sale the service has not recorded have left the shop.
    const QHash<QString, double> expected{{"p-1", 2.0}, {"p-3", 1.0}};
    // The refused and the waiting sale hold one p-1 each, which makes 2, and the waiting one adds
    // a p-3. The sent sale's p-1 and p-2 are left out, because the service has already taken them
    // off its stock.
    QCOMPARE(store.waitingQuantities(), expected);
    // Bola's one sale is the refused one, so sales that need attention count here too; the kept
    // sign-in depends on this.
    QVERIFY(store.hasSalesOf("ada") && store.hasSalesOf("bola"));

    store.sendAgain(refused);
    QCOMPARE(store.entry(refused)->state, QueuedSale::State::Waiting);
    // The old refusal is cleared with the state, so a sale back in line no longer shows a sentence
    // that may not apply.
    QCOMPARE(store.entry(refused)->problem, std::nullopt);
    store.sendAgain(sent); // only an entry needing attention goes back
    QCOMPARE(store.entry(sent)->state, QueuedSale::State::Sent);

    store.markSent(refused, "sale-10");
    QVERIFY(!store.hasSalesOf("bola"));
    store.markSent(waiting, "sale-11");
    QVERIFY(!store.hasSalesOf("ada"));
    // With the last entry sent, products drop out of the map altogether instead of staying with a
    // quantity of 0.
    QVERIFY(store.waitingQuantities().isEmpty());
}

void OutboxTest::badInputIsRefusedClearly() {
    OutboxStore store(":memory:");
    store.enqueue(queued("kept", "ada", cardSale({"p-1"})));
    // One fault in each: no idempotency key, no cashier, and a body that is a JSON array where a
    // sale has to be an object.
    const std::vector<QueuedSale> unusable{queued("", "ada", cardSale({"p-1"})),
                                           queued("key-1", "", cardSale({"p-1"})),
                                           queued("key-1", "ada", Json::array())};
    for (const QueuedSale& sale : unusable)
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, store.enqueue(sale));
    // Still the one sale queued at the start, so a refused entry leaves nothing behind.
    QCOMPARE(store.waitingCount(), 1);

    // A folder that cannot be made: a readable error, not a crash.
    TempDir dir;
    // A regular file stands where the queue's folder would have to be, so creating that folder
    // fails whatever rights the test runs with.
    std::ofstream(dir / "file") << "x";
    try {
        OutboxStore unusable(pathOf(dir / "file" / "outbox.db"));
        // Reached only if the constructor above did not throw.
        QFAIL("a queue was opened under a file");
    } catch (const std::runtime_error& error) {
        QVERIFY2(QString::fromUtf8(error.what()).contains("queue of unsent sales"), error.what());
    }
}

void OutboxTest::theFileIsOwnerOnlyAndNeverHoldsTheToken() {
    SellFixture f;
    const std::string product = f.addProduct({.name = "Bread"});
    const QString token = *f.state.api()->token();
    const QString ownerId = f.state.user()->id;
    TempDir dir;
    const auto folder = dir / "app-data";
    // The folder app-data does not exist yet, so opening the store has to create it along with the
    // database.
    Outbox outbox(toQ(f.server.baseUrl()), pathOf(folder / "outbox.db"));

    const qint64 id = outbox.add(queued("key-owner-only", ownerId, cardSale({product})), token);
    QCOMPARE(outbox.credentials.stored(OutboxSender::tokenKeyOf(ownerId)), token);
    outbox.sender.wake();
    QTRY_COMPARE_WITH_TIMEOUT(outbox.store.entry(id)->state, QueuedSale::State::Sent, 15000);

    QCOMPARE(toQ(f.scalar("SELECT id FROM sales WHERE idempotency_key = 'key-owner-only'")),
             *outbox.store.entry(id)->serviceSaleId);
    // Nothing of the cashier's is left to send, so their token is no longer kept.
    QCOMPARE(outbox.credentials.stored(OutboxSender::tokenKeyOf(ownerId)), std::nullopt);

    // Owner may read and write, nobody else anything. The write-ahead log is checked as well,
    // since it holds recent entries in full, and the store must still be open for that file to be
    // there.
    QCOMPARE(modeOf(folder / "outbox.db"), 0600u);
    QCOMPARE(modeOf(folder / "outbox.db-wal"), 0600u);
    std::string everything;
    // Reads whatever lies in the folder, so side files of the database are searched too and not
    // just the main one.
    for (const auto& file : std::filesystem::directory_iterator(folder))
        everything += fileBytes(file.path());
    // The key must be found, which proves that the search sees the stored text; without this, the
    // two checks for absence could pass on empty or unreadable files.
    QVERIFY(everything.find("key-owner-only") != std::string::npos);
    QVERIFY(everything.find(token.toStdString()) == std::string::npos);
    QVERIFY(everything.find("Bearer") == std::string::npos);
}

void OutboxTest::aSaleQueuedBeforeAKill9IsSentAtTheNextStart() {
    SellFixture f;
    const std::string product = f.addProduct({.name = "Bread"});
    const QString ownerId = f.state.user()->id;
    TempDir dir;
    const auto path = dir / "outbox.db";
    {
        // A separate process queues the sale, because SIGKILL has to end the writer without
        // running any of its destructors or closing the database.
        ChildProcess till(
            BRISKLANE_OUTBOX_WRITER,
            {path.string(), "key-killed", ownerId.toStdString(), cardSale({product}).dump()}, {},
            dir / "till.log");
        // The kill must come after the sale is reported as queued; an earlier one would test a
        // sale that was never promised to be kept.
        QTRY_VERIFY_WITH_TIMEOUT(till.output().find("queued") != std::string::npos, 15000);
        QCOMPARE(::kill(till.pid(), SIGKILL), 0);
        // The shell's convention for a process ended by a signal: 128 + 9 = 137, so the child did
        // not end by itself before the kill.
        QCOMPARE(till.wait(), 128 + SIGKILL);
    }

    Outbox next(toQ(f.server.baseUrl()), pathOf(path));
    const auto waiting = next.store.waiting();
    QCOMPARE(waiting.size(), std::size_t{1});
    QCOMPARE(waiting[0].idempotencyKey, QStringLiteral("key-killed"));
    QCOMPARE(waiting[0].body.dump(), cardSale({product}).dump());

    // This Outbox starts with an empty credential store in memory, and the queue file holds no
    // token, so the sign-in has to be supplied again before waking.
    awaitTask(next.sender.keepCashierToken(ownerId, *f.state.api()->token()));
    next.sender.wake();
    QTRY_COMPARE_WITH_TIMEOUT(next.store.waitingCount(), 0, 15000);
    QCOMPARE(f.scalar("SELECT COUNT(*) FROM sales WHERE idempotency_key = 'key-killed'"), "1");
    // SQL gives 1 for a true comparison, so the number's own format does not matter. One piece
    // sold once leaves 9; a second recording would leave 8.
    QCOMPARE(f.scalar("SELECT stock_qty = 9 FROM products WHERE id = ?", {product}), "1");
}

void OutboxTest::salesGoOutOldestFirstEachWithItsOwnKey() {
    SellFixture f;
    const std::string bread = f.addProduct({.name = "Bread"});
    const std::string milk = f.addProduct({.name = "Milk"});
    const QString ownerId = f.state.user()->id;
    const QString token = *f.state.api()->token();
    Outbox outbox(toQ(f.server.baseUrl()));
    for (const QString key : {"key-a", "key-b", "key-c"})
        outbox.add(queued(key, ownerId, cardSale({bread, milk})), token);

    QSignalSpy changes(&outbox.sender, &OutboxSender::changed);
    outbox.sender.wake();
    // True as soon as wake() returns, before any answer has come, so callers can rely on it at
    // once.
    QVERIFY(outbox.sender.isSending());
    QTRY_COMPARE_WITH_TIMEOUT(outbox.store.waitingCount(), 0, 15000);
    // The last sale can be marked sent shortly before the sender finishes its round, so this is
    // polled separately from the count.
    QTRY_VERIFY(!outbox.sender.isSending());
    QVERIFY(!outbox.sender.isOffline());
    // At least one signal for each of the three sales; a lower bound, because the sender may also
    // report other changes.
    QVERIFY(changes.count() >= 3);

    // Row ids grow as the service records sales, so this order is the order of arrival, which must
    // match the order of queueing.
    QCOMPARE(f.scalar("SELECT group_concat(idempotency_key) FROM "
                      "(SELECT idempotency_key FROM sales ORDER BY rowid)"),
             "key-a,key-b,key-c");
}

void OutboxTest::aKeyAlreadyRecordedIsNeverASecondSale() {
    SellFixture f;
    const std::string product = f.addProduct({.name = "Bread"});
    const QString ownerId = f.state.user()->id;
    // The answer was lost on the way back: the sale was recorded, and the till queued it.
    const Json online = awaitTask(f.state.api()->createSale(cardSale({product}), "key-twice"));
    const QString recordedId = toQ(online["receipt"]["id"].get<std::string>());

    Outbox outbox(toQ(f.server.baseUrl()));
    const qint64 id =
        outbox.add(queued("key-twice", ownerId, cardSale({product})), *f.state.api()->token());
    outbox.sender.wake();
    QTRY_COMPARE_WITH_TIMEOUT(outbox.store.entry(id)->state, QueuedSale::State::Sent, 15000);

    // The service answered the repeat with the sale it already had, so the entry carries the id of
    // the first recording.
    QCOMPARE(outbox.store.entry(id)->serviceSaleId, recordedId);
    QCOMPARE(f.scalar("SELECT COUNT(*) FROM sales"), "1");
    QCOMPARE(f.scalar("SELECT stock_qty = 9 FROM products WHERE id = ?", {product}), "1");
}

void OutboxTest::anExpiredSignInWaitsForItsCashierWithoutBlockingOthers() {
    SellFixture f;
    const std::string product = f.addProduct({.name = "Bread"});
    const Cashier bola = addCashier(f, "bola@example.com");
    ApiClient bolasTill(bola.token, "till-100300", toQ(f.server.baseUrl()));
    awaitTask(bolasTill.logout()); // the token she queued with no longer works

    Outbox outbox(toQ(f.server.baseUrl()));
    // Queued first, so Bola's sale is at the head of the line and would hold up the other one if a
    // failed sign-in stopped the round.
    const qint64 hers = outbox.add(queued("key-bola", bola.id, cardSale({product})), bola.token);
    const qint64 ours = outbox.add(queued("key-ada", f.state.user()->id, cardSale({product})),
                                   *f.state.api()->token());
    outbox.sender.wake();
    QTRY_COMPARE_WITH_TIMEOUT(outbox.store.entry(ours)->state, QueuedSale::State::Sent, 15000);
    QTRY_VERIFY(!outbox.sender.isSending());

    const auto waiting = outbox.store.entry(hers);
    // A sign-in that no longer works says nothing against the sale, so it stays Waiting and does
    // not need attention. The token is dropped, which keeps the sender from trying it over and
    // over.
    QCOMPARE(waiting->state, QueuedSale::State::Waiting);
    QCOMPARE(waiting->attempts, 1);
    QCOMPARE(outbox.credentials.stored(OutboxSender::tokenKeyOf(bola.id)), std::nullopt);
    // The service did answer, if only to turn the token down, so this is not an outage.
    QVERIFY(!outbox.sender.isOffline());
    // Without a kept sign-in hers is not tried again, and a later sale of another goes past it.
    const qint64 later = outbox.add(queued("key-ada-2", f.state.user()->id, cardSale({product})),
                                    *f.state.api()->token());
    outbox.sender.wake();
    QTRY_COMPARE_WITH_TIMEOUT(outbox.store.entry(later)->state, QueuedSale::State::Sent, 15000);
    // Still 1 after a second round, which shows that her sale was passed over and not tried and
    // refused again.
    QCOMPARE(outbox.store.entry(hers)->attempts, 1);

    ApiClient again(std::nullopt, "till-100300", toQ(f.server.baseUrl()));
    const Json signIn = awaitTask(again.login("bola@example.com", "secret-pass"));
    // Kept under the same cashier id, the new token serves the sale queued with the old one; the
    // sale itself needs no change.
    awaitTask(outbox.sender.keepCashierToken(bola.id, toQ(signIn["token"].get<std::string>())));
    outbox.sender.wake();
    QTRY_COMPARE_WITH_TIMEOUT(outbox.store.entry(hers)->state, QueuedSale::State::Sent, 15000);
    // The sale is credited to Bola, although the other cashier's sales went out through the same
    // client.
    QCOMPARE(toQ(f.scalar("SELECT cashier_id FROM sales WHERE idempotency_key = 'key-bola'")),
             bola.id);
}

void OutboxTest::aRefusalNeedsAttentionUntilSentAgain() {
    SellFixture f;
    const std::string product = f.addProduct({.name = "Bread"});
    const QString ownerId = f.state.user()->id;
    const QString token = *f.state.api()->token();
    const Json unknownProduct = cardSale({"no-such-product"});
    // The same body sent online first gives the service's own sentence, to compare with the
    // problem the queue stores.
    const auto refusal =
        awaitError<ApiException>(f.state.api()->createSale(unknownProduct, "key-online"));
    QVERIFY(refusal && refusal->statusCode() == 400);

    Outbox outbox(toQ(f.server.baseUrl()));
    const qint64 refused = outbox.add(queued("key-refused", ownerId, unknownProduct), token);
    const qint64 fine = outbox.add(queued("key-fine", ownerId, cardSale({product})), token);
    outbox.sender.wake();
    // This sale is behind the refused one, so its being sent shows that a refusal does not block
    // the line, and that the refusal has been dealt with by now.
    QTRY_COMPARE_WITH_TIMEOUT(outbox.store.entry(fine)->state, QueuedSale::State::Sent, 15000);

    QCOMPARE(outbox.store.entry(refused)->state, QueuedSale::State::NeedsAttention);
    QCOMPARE(outbox.store.entry(refused)->problem, refusal->message());
    QVERIFY(!outbox.sender.isOffline());
    // Its cashier has a sale left to look at, so the sign-in stays kept for "Send again".
    QCOMPARE(outbox.credentials.stored(OutboxSender::tokenKeyOf(ownerId)), token);

    // This changes the store alone and tells the sender nothing, hence the wake() that follows.
    outbox.store.sendAgain(refused);
    QCOMPARE(outbox.store.waitingCount(), 1);
    outbox.sender.wake();
    // Sending again took the count down to 0, so reaching 1 can only mean a second refusal, not
    // the first one still standing.
    QTRY_COMPARE_WITH_TIMEOUT(outbox.store.attentionCount(), 1, 15000);
    QCOMPARE(outbox.store.entry(refused)->attempts, 2);
    QCOMPARE(f.scalar("SELECT COUNT(*) FROM sales"), "1");
}

void OutboxTest::noAnswerKeepsTheSaleWaiting_data() {
    QTest::addColumn<QString>("service");
    QTest::newRow("nothing listening") << "closed port";
    QTest::newRow("a 5xx answer") << "503";
    QTest::newRow("a certificate the till does not take") << "untrusted certificate";
}

void OutboxTest::noAnswerKeepsTheSaleWaiting() {
    QFETCH(QString, service);
    // Answers 503 as set up here; the other two rows replace the address and leave it unused.
    FakeService fake;
    fake.on("POST", "/api/sales", 503, R"({"error":"The service is starting."})");
    std::unique_ptr<TestCertificates> certificates;
    std::unique_ptr<TestServer> tlsServer;
    std::string baseUrl = fake.baseUrl();
    if (service == "closed port") {
        baseUrl = "http://127.0.0.1:" + std::to_string(freePort());
    } else if (service == "untrusted certificate") {
        // Declared before the server and so destroyed after it, the certificates outlive the
        // server that was given their files. The Outbox below gets only the address, so it has no
        // reason to accept them.
        certificates = std::make_unique<TestCertificates>();
        tlsServer = std::make_unique<TestServer>(certificates->serviceFiles());
        baseUrl = tlsServer->baseUrl();
    }

    Outbox outbox(toQ(baseUrl));
    const qint64 id = outbox.add(queued("key-1", "ada", cardSale({"p-1"})), "ada-token");
    outbox.sender.wake();
    QTRY_COMPARE_WITH_TIMEOUT(outbox.store.entry(id)->attempts, 1, 15000);
    // Polled, because the attempt is recorded in the store before the sender need have finished
    // handling the failure.
    QTRY_VERIFY(outbox.sender.isOffline());

    QCOMPARE(outbox.store.entry(id)->state, QueuedSale::State::Waiting);
    QCOMPARE(outbox.store.attentionCount(), 0);
    // Unlike a rejected sign-in, an outage proves nothing about the token, so it stays for the
    // next try.
    QCOMPARE(outbox.credentials.stored(OutboxSender::tokenKeyOf("ada")),
             std::optional<QString>("ada-token"));
    QVERIFY(outbox.sender.isSending()); // the next try is due, a minute from now

    // The service is back: waking forgets the pause, and the sale goes out with its key.
    FakeService back;
    back.on("POST", "/api/sales", 201, R"({"receipt":{"id":"sale-1"}})");
    // Points the same client at the new address, so the queue and the sender carry on with the
    // entry they had.
    outbox.api.setService(toQ(back.baseUrl()), std::nullopt);
    outbox.sender.wake();
    QTRY_COMPARE_WITH_TIMEOUT(outbox.store.entry(id)->state, QueuedSale::State::Sent, 15000);
    QCOMPARE(back.lastRequest().header("Idempotency-Key"), "key-1");
    // One failed try and one successful one; with a pause of 60 s the second can only come from
    // the wake().
    QCOMPARE(outbox.store.entry(id)->attempts, 2);
    QVERIFY(!outbox.sender.isOffline());
    QTRY_VERIFY(!outbox.sender.isSending());
}

void OutboxTest::pausesGrowFromTheFirstToTheLongest() {
    // Timers never fire early, so each pause is a lower bound; the cap is checked against what
    // the pauses would add up to without it, far above any delay of a loaded machine.
    const QString closed = QStringLiteral("http://127.0.0.1:%1").arg(freePort());
    // First pause 20 ms, longest 80 ms, so growth and cap both show within a few tries.
    Outbox outbox(closed, ":memory:", {20ms, 80ms});
    const qint64 id = outbox.add(queued("key-1", "ada", cardSale({"p-1"})), "ada-token");
    QElapsedTimer clock;
    std::vector<qint64> attemptsAt;
    connect(&outbox.sender, &OutboxSender::changed, this, [&] {
        // The signal also comes for changes that are not attempts, so a time is noted only when
        // the stored count has passed the number of times noted so far.
        if (static_cast<std::size_t>(outbox.store.entry(id)->attempts) > attemptsAt.size())
            attemptsAt.push_back(clock.elapsed());
    });
    // Started before the first wake(), since the slot reads it on the first attempt.
    clock.start();
    outbox.sender.wake();
    QTRY_VERIFY_WITH_TIMEOUT(attemptsAt.size() >= 8, 30000);

    // Doubling from 20 gives 40 and then 80, where the cap holds. Eight attempts leave seven gaps
    // between them.
    const std::vector<qint64> pauses{20, 40, 80, 80, 80, 80, 80};
    for (std::size_t i = 0; i < pauses.size(); ++i) {
        const qint64 interval = attemptsAt[i + 1] - attemptsAt[i];
        // A fifth is allowed for the delay between an attempt and its being noted: 20 ms passes
        // from 16 and 80 ms from 64.
        QVERIFY2(interval >= pauses[i] * 8 / 10,
                 qPrintable(QStringLiteral("pause %1 was %2 ms").arg(i).arg(interval)));
    }
    // Uncapped, the last three pauses alone would be 320 + 640 + 1280 ms.
    QVERIFY2(attemptsAt[7] - attemptsAt[4] < 1500,
             qPrintable(QStringLiteral("%1 ms").arg(attemptsAt[7] - attemptsAt[4])));
}

void OutboxTest::aManagerSendsASaleNamingItsCashier_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("answer");
    // What sendAsManager returns: empty when the sale was recorded, otherwise the sentence to show
    // the manager.
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<QueuedSale::State>("state");
    QTest::newRow("recorded") << 201 << R"({"receipt":{"id":"sale-7"}})"
                              << "" << QueuedSale::State::Sent;
    QTest::newRow("the sale refused")
        << 409 << R"({"error":"This sale's cashier was deactivated."})"
        << "This sale's cashier was deactivated." << QueuedSale::State::NeedsAttention;
    // A 403 or 401 here is about the manager, not the sale, so the entry stays Waiting for someone
    // else to send; a 409 is about the sale and moves it to NeedsAttention.
    QTest::newRow("the manager not allowed")
        << 403 << R"({"error":"You do not have permission."})"
        << "You do not have permission." << QueuedSale::State::Waiting;
    QTest::newRow("the manager's sign-in expired")
        << 401 << R"({"error":"Session expired."})"
        << "Session expired." << QueuedSale::State::Waiting;
}

void OutboxTest::aManagerSendsASaleNamingItsCashier() {
    QFETCH(int, status);
    QFETCH(QString, answer);
    QFETCH(QString, outcome);
    QFETCH(QueuedSale::State, state);
    FakeService fake;
    fake.on("POST", "/api/sales", status, answer.toStdString());
    Outbox outbox(toQ(fake.baseUrl()));
    outbox.api.setToken("till-token"); // whoever is signed in on the till now
    const Json body = cardSale({"p-1"});
    // Queued straight into the store, without a kept token for the cashier, so the sale can go out
    // only on the manager's sign-in.
    const qint64 id = outbox.store.enqueue(queued("key-1", "bola-id", body));

    QCOMPARE(awaitTask(outbox.sender.sendAsManager(id, "manager-token")), outcome);

    const RecordedRequest request = fake.lastRequest();
    // Header names ignore case, so they are compared that way. Exactly one must be there: the
    // manager's token has to replace the client's own till-token, not travel beside it.
    QCOMPARE(std::count_if(request.headers.begin(), request.headers.end(),
                           [](const auto& header) {
                               return QString::fromStdString(header.first)
                                          .compare("authorization", Qt::CaseInsensitive) == 0;
                           }),
             std::ptrdiff_t{1});
    QCOMPARE(request.header("Authorization"), "Bearer manager-token");
    QCOMPARE(request.header("Idempotency-Key"), "key-1");
    Json expected = body;
    // The sale goes out on the manager's token, so the body must name who made it, or the service
    // could not tell the two apart.
    expected["cashierId"] = "bola-id";
    QCOMPARE(request.body, expected.dump());
    const auto entry = outbox.store.entry(id);
    QCOMPARE(entry->state, state);
    // An attempt counts whatever its outcome, so this is 1 in the refused rows too.
    QCOMPARE(entry->attempts, 1);
    if (state == QueuedSale::State::Sent)
        QCOMPARE(entry->serviceSaleId, std::optional<QString>("sale-7"));
    // The queue keeps the body as the cashier made it.
    QCOMPARE(entry->body.dump(), body.dump());
}

QTEST_MAIN(OutboxTest)
#include "test_outbox.moc"
