/*
 * Runs ApiClient over real local HTTP connections and checks both what it sends and what it makes
 * of the answers. A test registers an answer for a method and path, makes the call, and waits for
 * its result or its exception; the fake service's recorded requests then show what arrived.
 * ApiException stands for a refusal with a status, or for a method the client does not support,
 * while NetworkError covers failed connections, broken answers and exceeded limits. Hostile
 * services misbehave on purpose, and shortened call limits keep those tests quick.
 */
#include "api/api_client.h"
#include "api/api_exception.h"
#include "api/network_error.h"
#include "api/service_text.h"
#include "core_await.h"
#include "support/fake_service.h"
#include "support/free_port.h"
#include "support/hostile_service.h"

#include <QtTest>

using namespace brisklane;
using namespace brisklane::testing;

namespace {

QString toQ(const std::string& text) {
    return QString::fromStdString(text);
}

using namespace std::chrono_literals;

/// Short limits for every kind of call, so that a test waits a fraction of a second.
CallLimitTable shortLimits(std::chrono::milliseconds deadline, qint64 maxAnswerBytes) {
    // The six positions are the kinds of call named one by one in eachKindOfCallHasItsOwnDeadline;
    // giving them all the same limits makes the outcome independent of the kind a call belongs to.
    const CallLimits limits{deadline, maxAnswerBytes};
    return {limits, limits, limits, limits, limits, limits};
}

// These texts are compared whole, so rewording them in the client means changing them here too.
const std::string deadlineText = "The service did not answer in time.";
const std::string tooLargeText = "The service's answer was too large to read.";
const std::string cutShortText = "The service's answer was cut short.";

} // namespace

class ApiClientTest : public QObject {
    Q_OBJECT

private slots:
    void headersComeInOrderAndCarryTheTokenOnlyWhenSet();
    void everyRequestCarriesTheTillsIdentity();
    void answersBecomeObjectsOrRefusals_data();
    void answersBecomeObjectsOrRefusals();
    void bodyAndQueryFollowTheMethod();
    void unsupportedMethodFailsBeforeSending();
    void transportFailureCarriesTheNetworkText();
    void downloadsGiveRawBytesAndFixedMessages();
    void importSendsRawBytesAndReadsTheAnswer();
    void hostileAnswersFailWithReadableText_data();
    void hostileAnswersFailWithReadableText();
    void eachKindOfCallHasItsOwnDeadline();
    void aLongRefusalIsCut();
};

void ApiClientTest::headersComeInOrderAndCarryTheTokenOnlyWhenSet() {
    // The headers are read straight from the client and nothing is sent, so no service has to
    // listen at this address.
    ApiClient client(std::nullopt, "till-123456", "http://127.0.0.1:1");
    using Headers = QList<std::pair<QByteArray, QByteArray>>;
    // A list is compared, not a map, so the order counts as well as the content; a token, once
    // set, comes last.
    QCOMPARE(client.headers(),
             (Headers{{"Content-Type", "application/json"}, {"x-terminal-id", "till-123456"}}));

    client.setToken("abc.def");
    QCOMPARE(client.headers(), (Headers{{"Content-Type", "application/json"},
                                        {"x-terminal-id", "till-123456"},
                                        {"Authorization", "Bearer abc.def"}}));
}

void ApiClientTest::everyRequestCarriesTheTillsIdentity() {
    FakeService fake;
    fake.on("GET", "/api/auth/me", 200, R"({"user":null})");
    ApiClient client(std::nullopt, "till-654321", toQ(fake.baseUrl()));

    awaitTask(client.me());
    RecordedRequest sent = fake.lastRequest();
    QCOMPARE(sent.header("x-terminal-id"), std::string("till-654321"));
    QCOMPARE(sent.header("Content-Type"), std::string("application/json"));
    QVERIFY(!sent.hasHeader("Authorization"));

    client.setToken("tok");
    awaitTask(client.me());
    QCOMPARE(fake.lastRequest().header("Authorization"), std::string("Bearer tok"));

    // Taking the token away has to remove the header altogether; an empty "Bearer " would still be
    // a header and fail the check below.
    client.setToken(std::nullopt);
    awaitTask(client.me());
    QVERIFY(!fake.lastRequest().hasHeader("Authorization"));

    // A charge carries its cart's key after the usual headers, so a retry is recognised.
    fake.on("POST", "/api/sales", 201, R"({"receipt":{}})");
    awaitTask(client.createSale(Json{{"items", Json::array()}}, "cart-key-1"));
    QCOMPARE(fake.lastRequest().header("Idempotency-Key"), std::string("cart-key-1"));
    QCOMPARE(fake.lastRequest().header("x-terminal-id"), std::string("till-654321"));
}

// An empty expectedError marks a row that succeeds, and the test branches on it. A 2xx body that
// is not a JSON object becomes {}, whatever it holds; any other status in the table becomes a
// refusal with the service's "error" text, or "Request failed" when there is no such text.
void ApiClientTest::answersBecomeObjectsOrRefusals_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("expectedAnswer"); // JSON text when it succeeds
    QTest::addColumn<QString>("expectedError");     // the refusal's text otherwise

    QTest::newRow("object") << 200 << QByteArray(R"({"b":1,"a":[true]})")
                            << QByteArray("application/json") << QByteArray(R"({"b":1,"a":[true]})")
                            << QString();
    QTest::newRow("empty body") << 200 << QByteArray() << QByteArray("application/json")
                                << QByteArray("{}") << QString();
    QTest::newRow("array body") << 200 << QByteArray("[1,2]") << QByteArray("application/json")
                                << QByteArray("{}") << QString();
    QTest::newRow("not json") << 201 << QByteArray("OK") << QByteArray("text/plain")
                              << QByteArray("{}") << QString();
    // The byte E9 is é in Latin-1 but is not valid UTF-8 on its own, so the declared charset has
    // to be applied before parsing. The expected name holds the same letter as the UTF-8 bytes C3
    // A9.
    QTest::newRow("declared latin-1") << 200 << QByteArray("{\"name\":\"Caf\xe9\"}")
                                      << QByteArray("application/json; charset=iso-8859-1")
                                      << QByteArray("{\"name\":\"Caf\xc3\xa9\"}") << QString();
    QTest::newRow("400 with error")
        << 400 << QByteArray(R"({"error":"Name is required."})") << QByteArray("application/json")
        << QByteArray() << QString("Name is required.");
    QTest::newRow("500 with html")
        << 500 << QByteArray("<html><body>Oops</body></html>") << QByteArray("text/html")
        << QByteArray() << QString("Request failed");
    // Here the member exists but holds no text, so finding the key is not enough for the client to
    // use it.
    QTest::newRow("null error") << 404 << QByteArray(R"({"error":null})")
                                << QByteArray("application/json") << QByteArray()
                                << QString("Request failed");
    QTest::newRow("no error member")
        << 409 << QByteArray(R"({"message":"taken"})") << QByteArray("application/json")
        << QByteArray() << QString("Request failed");
}

void ApiClientTest::answersBecomeObjectsOrRefusals() {
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, expectedAnswer);
    QFETCH(QString, expectedError);

    FakeService fake;
    fake.on("GET", "/api/thing", status, body.toStdString(), contentType.toStdString());
    ApiClient client(std::nullopt, "till-100000", toQ(fake.baseUrl()));

    if (expectedError.isEmpty()) {
        const Json answer = awaitTask(client.req("GET", "/api/thing"));
        // The expected text goes through the same parse and dump as the answer, so spacing cannot
        // make the two differ.
        QCOMPARE(QByteArray::fromStdString(answer.dump()),
                 QByteArray::fromStdString(Json::parse(expectedAnswer.toStdString()).dump()));
        return;
    }
    const auto error = awaitError<ApiException>(client.req("GET", "/api/thing"));
    QVERIFY(error);
    QCOMPARE(error->message(), expectedError);
    // what() has to carry the same message in UTF-8, for code that catches the error as a plain
    // std::exception.
    QCOMPARE(QString::fromUtf8(error->what()), expectedError);
    QCOMPARE(error->statusCode(), std::optional<int>(status));
}

void ApiClientTest::bodyAndQueryFollowTheMethod() {
    FakeService fake;
    for (const char* method : {"GET", "POST", "PUT", "DELETE"})
        fake.on(method, "/api/x", 200, "{}");
    ApiClient client(std::nullopt, "till-100000", toQ(fake.baseUrl()));
    // The keys are deliberately not in alphabetical order: the exact body compared below shows
    // that they are sent in the order they were written.
    const Json body = Json::parse(R"({"zeta":1,"alpha":"two","mid":[1.5]})");

    awaitTask(client.req("POST", "/api/x", body));
    QCOMPARE(fake.lastRequest().body, std::string(R"({"zeta":1,"alpha":"two","mid":[1.5]})"));

    // A PUT without a body sends nothing at all, not "{}" or "null".
    awaitTask(client.req("PUT", "/api/x"));
    QCOMPARE(fake.lastRequest().body, std::string());

    // GET and DELETE drop a body even when the caller passes one.
    awaitTask(client.req("GET", "/api/x", body));
    QCOMPARE(fake.lastRequest().body, std::string());
    awaitTask(client.req("DELETE", "/api/x", body));
    QCOMPARE(fake.lastRequest().method, std::string("DELETE"));
    QCOMPARE(fake.lastRequest().body, std::string());

    // An empty query must not leave a bare "?" at the end of the target.
    awaitTask(client.req("GET", "/api/x", std::nullopt, Query{}));
    QCOMPARE(fake.lastRequest().target, std::string("/api/x"));

    // The value is full of characters with a meaning of their own in a query. An unescaped "&"
    // would split it into more parameters, which the count of two catches, and an unescaped "+"
    // would commonly be read back as a space.
    awaitTask(client.req("GET", "/api/x", std::nullopt,
                         Query{{"q", "a&b=c d+e/é"}, {"from", "2026-01-02"}}));
    const RecordedRequest sent = fake.lastRequest();
    QCOMPARE(sent.params.size(), std::size_t(2));
    QCOMPARE(sent.params.find("q")->second, std::string("a&b=c d+e/é"));
    QCOMPARE(sent.params.find("from")->second, std::string("2026-01-02"));
    // Looking parameters up by name says nothing about their order, so the order is checked in the
    // raw query.
    QVERIFY(sent.query.find("q=") < sent.query.find("from="));
}

void ApiClientTest::unsupportedMethodFailsBeforeSending() {
    FakeService fake;
    ApiClient client(std::nullopt, "till-100000", toQ(fake.baseUrl()));
    // The failure arrives through the returned task like any other. It has no status because no
    // answer was ever received, and the empty request list shows that nothing left the client.
    const auto error = awaitError<ApiException>(client.req("PATCH", "/api/x"));
    QVERIFY(error);
    QCOMPARE(error->message(), QString("Unsupported method PATCH"));
    QCOMPARE(error->statusCode(), std::nullopt);
    QVERIFY(fake.requests().empty());
}

void ApiClientTest::transportFailureCarriesTheNetworkText() {
    // Nothing is expected to listen on a port just reported free, so the connection is refused.
    ApiClient client(std::nullopt, "till-100000", QString("http://127.0.0.1:%1").arg(freePort()));
    const auto error = awaitError<NetworkError>(client.listProducts());
    QVERIFY(error);
    // The wording comes from the network layer, so just the telling word is looked for, in either
    // case.
    QVERIFY2(error->message().contains("refused", Qt::CaseInsensitive),
             qPrintable(error->message()));
}

void ApiClientTest::downloadsGiveRawBytesAndFixedMessages() {
    FakeService fake;
    // The length is given because the data holds a zero byte, at which a plain C string would end:
    // 15 characters, the zero and two more bytes make 18.
    const std::string backup("SQLite format 3\0\x01\xff", 18);
    fake.on("GET", "/api/backup/export", 200, backup, "application/octet-stream");
    fake.on("GET", "/api/analytics/export.pdf", 200, "%PDF-1.7", "application/pdf");
    ApiClient client("tok", "till-100000", toQ(fake.baseUrl()));

    QCOMPARE(awaitTask(client.exportDatabase()), QByteArray::fromStdString(backup));
    QCOMPARE(awaitTask(client.analyticsExportPdf()), QByteArray("%PDF-1.7"));
    // The caller named no period, so the 30 days in the target come from the client's default.
    QCOMPARE(fake.lastRequest().target, std::string("/api/analytics/export.pdf?days=30"));
    QCOMPARE(fake.lastRequest().header("Authorization"), std::string("Bearer tok"));

    // Downloads do not pass on the service's own sentence: each of the three calls below has a
    // fixed message, and just the status comes from the answer.
    const std::string refusal = R"({"error":"Only a super admin may do this."})";
    fake.on("GET", "/api/backup/export", 403, refusal);
    fake.on("GET", "/api/analytics/export.pdf", 500, refusal);
    fake.on("GET", "/api/payroll/id-card/u 1", 404, refusal);
    struct Case {
        QCoro::Task<QByteArray> task;
        QString message;
        int status;
    };
    // QCoro tasks start running when they are created, so the three downloads are under way
    // together before the first is awaited.
    Case cases[] = {
        {client.exportDatabase(), "Could not export the database.", 403},
        {client.analyticsExportPdf(), "Could not generate the PDF report.", 500},
        {client.downloadIdCard("u 1"), "Could not generate the ID card.", 404},
    };
    for (auto& [task, message, status] : cases) {
        // A task can be moved but not copied, hence the move out of the array through a non-const
        // reference.
        const auto error = awaitError<ApiException>(std::move(task));
        QVERIFY(error);
        QCOMPARE(error->message(), message);
        QCOMPARE(error->statusCode(), std::optional<int>(status));
    }
    // As the three requests overlap, the last one recorded may be any of them, so the whole list
    // is searched. The space in the id has to travel as %20, although the route is registered with
    // the plain space.
    const auto requests = fake.requests();
    QVERIFY(std::any_of(requests.begin(), requests.end(), [](const RecordedRequest& sent) {
        return sent.target == "/api/payroll/id-card/u%201";
    }));
}

void ApiClientTest::importSendsRawBytesAndReadsTheAnswer() {
    FakeService fake;
    fake.on("POST", "/api/backup/import", 200, R"({"message":"Database imported."})");
    ApiClient client("tok", "till-100000", toQ(fake.baseUrl()));
    // 15 characters, a zero byte, the byte 02 and the 9 characters of "{not json" make 26. The
    // zero would cut the data short if it were handled as a C string, and the rest is not valid
    // JSON, so the comparison holds just when the bytes go out untouched.
    const QByteArray backup("SQLite format 3\0\x02{not json", 26);

    const Json answer = awaitTask(client.importDatabase(backup));
    QCOMPARE(answer.at("message").get<std::string>(), std::string("Database imported."));
    const RecordedRequest sent = fake.lastRequest();
    QCOMPARE(sent.header("Content-Type"), std::string("application/octet-stream"));
    QCOMPARE(sent.header("x-terminal-id"), std::string("till-100000"));
    QCOMPARE(sent.header("Authorization"), std::string("Bearer tok"));
    QCOMPARE(QByteArray::fromStdString(sent.body), backup);

    // Unlike the downloads, an import shows the service's own reason when there is one; "Import
    // failed." is what remains when the body is not JSON, as in the 413 below.
    fake.on("POST", "/api/backup/import", 400, R"({"error":"That file is not a backup."})");
    auto error = awaitError<ApiException>(client.importDatabase(backup));
    QVERIFY(error);
    QCOMPARE(error->message(), QString("That file is not a backup."));

    fake.on("POST", "/api/backup/import", 413, "<html>too large</html>", "text/html");
    error = awaitError<ApiException>(client.importDatabase(backup));
    QVERIFY(error);
    QCOMPARE(error->message(), QString("Import failed."));
    QCOMPARE(error->statusCode(), std::optional<int>(413));
}

// Each row is one way a service breaks an answer. "" expects the documented {} of a 2xx answer
// that is not a JSON object; "*" the network layer's own text, for a connection that goes before
// any status.
void ApiClientTest::hostileAnswersFailWithReadableText_data() {
    // The kind travels as an int and is cast back in the test, so the enum needs no registration
    // as a data column type.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<int>("pauseMs");
    QTest::addColumn<QString>("expected");
    const auto row = [](const char* name, Misbehaviour::Kind kind, const std::string& raw,
                        int pauseMs, const std::string& expected) {
        QTest::newRow(name) << static_cast<int>(kind) << QByteArray::fromStdString(raw) << pauseMs
                            << toQ(expected);
    };
    using Kind = Misbehaviour::Kind;
    const std::string head = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n";
    // The body sent is 15 bytes long while 500 is given as its length, so the end of the
    // connection can be recognised as a cut.
    row("longer declared than sent", Kind::answer, rawAnswer(200, R"({"rooms":[{"id")", 500), 0,
        cutShortText);
    // With no length declared, closing the connection is the regular end of the body, so the cut
    // cannot be noticed. What remains is a 200 with unreadable JSON, which gives {}.
    row("stops mid-object, no length", Kind::answer,
        head + "Connection: close\r\n\r\n" + R"({"rooms":[{"id")", 0, "");
    row("reset mid-answer", Kind::reset, rawAnswer(200, R"({"rooms":[{"id")", 500), 0,
        cutShortText);
    row("reset before the headers end", Kind::reset, head, 0, "*");
    // Data keeps trickling in, so a limit on silence alone might never run out; the deadline has
    // to cover the whole call, headers included, as the next row checks.
    row("body drips", Kind::drip, rawAnswer(200, R"({"rooms":[]})"), 40, deadlineText);
    row("headers drip", Kind::drip, head + "Content-Length: 2\r\n\r\n{}", 40, deadlineText);
    row("never answers", Kind::silence, "", 0, deadlineText);
    // Two bytes are sent but 1 << 30, about a billion, are declared. The error is "too large" and
    // not "cut short", so the declared length alone is enough to refuse the answer.
    row("declares too much", Kind::answer, rawAnswer(200, "{}", 1 << 30), 0, tooLargeText);
    // No length is declared here, so the client has to count what it receives: 300,000 characters
    // pass the limit of 100,000.
    row("sends too much", Kind::answer,
        head + "Connection: close\r\n\r\n" + R"({"name":")" + std::string(300'000, 'x') + "\"}", 0,
        tooLargeText);
}

void ApiClientTest::hostileAnswersFailWithReadableText() {
    QFETCH(int, kind);
    QFETCH(QByteArray, raw);
    QFETCH(int, pauseMs);
    QFETCH(QString, expected);

    HostileService hostile;
    hostile.on("GET", "/api/rooms",
               {static_cast<Misbehaviour::Kind>(kind), raw.toStdString(),
                std::chrono::milliseconds(pauseMs)});
    ApiClient client("tok", "till-100000", toQ(hostile.baseUrl()));
    // 300 ms for the whole call and 100,000 bytes for the answer, the figures that the data rows
    // are built around.
    client.setCallLimits(shortLimits(300ms, 100'000));

    QElapsedTimer clock;
    clock.start();
    try {
        const Json answer = awaitTask(client.listRooms());
        // Reached when the call succeeds, which is right just for rows with an empty expectation.
        QVERIFY2(expected.isEmpty(), ("succeeded with " + answer.dump()).c_str());
        QCOMPARE(answer, Json::object());
    } catch (const NetworkError& error) {
        // The network layer's wording is not fixed here, so "*" asks for any text at all. A row
        // that expected {} but failed ends in the comparison below, where its empty text matches
        // no real message.
        if (expected == "*")
            QVERIFY2(!error.message().isEmpty(), "no text");
        else
            QCOMPARE(error.message(), expected);
    }
    // Five seconds leaves a slow machine ample room over the 300 ms limit, yet still catches a
    // call that ignores it.
    QVERIFY2(clock.elapsed() < 5000, "the call outlived its deadline");

    // The same client goes on working once the service behaves.
    hostile.on("GET", "/api/rooms", {Misbehaviour::Kind::answer, rawAnswer(200, R"({"a":1})")});
    QCOMPARE(awaitTask(client.listRooms()), Json::parse(R"({"a":1})"));
}

// A slow answer that an ordinary call gives up on is waited for by the calls that take longer
// by nature: the cloud copy, the database file both ways, and the PDFs.
void ApiClientTest::eachKindOfCallHasItsOwnDeadline() {
    HostileService hostile;
    // The pauses have to add up to more than the ordinary limit and far less than the generous
    // one: ten of 20 ms already use up 200 ms, while 20 s would take a thousand.
    const Misbehaviour slow{Misbehaviour::Kind::drip, rawAnswer(200, R"({"ok":true})"), 20ms};
    for (const auto& [method, path] :
         std::vector<std::pair<std::string, std::string>>{{"POST", "/api/settings/sync-now"},
                                                          {"GET", "/api/backup/export"},
                                                          {"POST", "/api/backup/import"},
                                                          {"GET", "/api/analytics/export.pdf"},
                                                          {"GET", "/api/payroll/id-card/u1"},
                                                          {"GET", "/api/settings"}})
        hostile.on(method, path, slow);
    ApiClient client("tok", "till-100000", toQ(hostile.baseUrl()));
    const CallLimits generous{20s, 1'000'000};
    // Just the ordinary limit is short, so a call that succeeds below cannot be using it. Which of
    // the generous kinds it uses is not told apart.
    client.setCallLimits({.ordinary = {200ms, 1'000'000},
                          .cloudSync = generous,
                          .document = generous,
                          .databaseFile = generous,
                          .sale = generous,
                          .spreadsheet = generous});

    QCOMPARE(awaitTask(client.syncNow()).at("ok"), Json(true));
    // Downloads hand over the body as it came, so the JSON text is compared as bytes and not
    // parsed.
    QCOMPARE(awaitTask(client.exportDatabase()), QByteArray(R"({"ok":true})"));
    QCOMPARE(awaitTask(client.importDatabase("SQLite format 3")).at("ok"), Json(true));
    QCOMPARE(awaitTask(client.analyticsExportPdf()), QByteArray(R"({"ok":true})"));
    QCOMPARE(awaitTask(client.downloadIdCard("u1")), QByteArray(R"({"ok":true})"));
    // The same slow answer under the ordinary limit: this is the counter-check that it really is
    // too slow for 200 ms.
    const auto error = awaitError<NetworkError>(client.getSettings());
    QVERIFY(error);
    QCOMPARE(error->message(), toQ(deadlineText));
}

void ApiClientTest::aLongRefusalIsCut() {
    FakeService fake;
    // The text is about three times the limit. The leading é takes two bytes in UTF-8, so counting
    // characters and counting bytes give different results.
    const std::string sentence = "é" + std::string(3 * kLongestServiceText, 'x');
    fake.on("POST", "/api/rooms", 400, Json{{"error", sentence}}.dump());
    ApiClient client("tok", "till-100000", toQ(fake.baseUrl()));

    const auto error = awaitError<ApiException>(client.createRoom(Json::object()));
    QVERIFY(error);
    QVERIFY(error->message().startsWith("éxxx"));
    QVERIFY(error->message().endsWith(QChar(0x2026)));
    // The limit is counted in UTF-8 bytes, and the closing ellipsis, U+2026, takes three more on
    // top of it.
    QVERIFY(error->message().toUtf8().size() <= qsizetype(kLongestServiceText) + 3);
}

// No widgets are used, so a QCoreApplication is enough; it still supplies the event loop that the
// network calls run on.
QTEST_GUILESS_MAIN(ApiClientTest)
#include "test_api_client.moc"
