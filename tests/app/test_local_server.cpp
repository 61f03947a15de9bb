#include "api/api_client.h"
#include "core_await.h"
#include "services/local_server.h"
#include "services/startup.h"
#include "state/app_state.h"
#include "state/credential_store.h"
#include "state/preferences_store.h"
#include "support/fake_service.h"
#include "support/free_port.h"
#include "support/temp_dir.h"
#include "support/test_server.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>
#include <sys/stat.h>

using namespace brisklane;
using namespace brisklane::testing;

namespace {

QString toQ(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

// An unreadable or missing file gives the same empty result as an empty one; tests that care about
// the difference check for existence separately.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// QVERIFY returns from the function it stands in, so this helper must return void. A failure is
// recorded, but the calling test carries on.
void writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

int fileMode(const QString& path) {
    // Keeps only the nine permission bits, so the result compares directly with an octal value
    // such as 0600; -1 means that the file could not be examined.
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 0777) : -1;
}

/// An installed till in a temporary folder: bin/brisklane (never run) and
/// Resources/server/bin/brisklane-server, plus an application-support folder beside it.
struct StagedBundle {
    // Without a script only the folders are made, leaving room for a test to link a server in.
    // With one, the execute permission must be added, because a newly written file does not have
    // it. The application-support folder is not created here.
    explicit StagedBundle(const QByteArray& serverScript = {}) {
        QDir(toQ(root.path())).mkpath("bundle/Resources/server/bin");
        if (!serverScript.isEmpty()) {
            writeFile(serverPath(), serverScript);
            QFile::setPermissions(serverPath(),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
    }
    QString serverDir() const { return toQ(root / "bundle/Resources/server"); }
    QString serverPath() const { return serverDir() + "/bin/brisklane-server"; }
    QString appData() const { return toQ(root / "appdata"); }
    QString log() const { return appData() + "/server.log"; }
    // The executable path names a file that does not exist; it only has to lie in the right place
    // relative to the server folder.
    LocalServerOptions options(int port, QObject* owner) const {
        return {.appDataDir = appData(),
                .executablePath = toQ(root / "bundle/bin/brisklane"),
                .port = port,
                .processOwner = owner};
    }
    TempDir root;
};

/// A back-end stand-in around the real service: its migration does the work but then reports a
/// failure; its start records what it was given.
QByteArray scriptedServer() {
    // The single quotes keep a path with spaces together as one shell word.
    const QByteArray real = QByteArray("'") + BRISKLANE_SERVER_BINARY + "'";
    // The migration branch hides the real output, writes one line to each output stream and exits
    // with 3. The other branch records arguments, port, database address, secret and working
    // folder, one per line, in a relative file that therefore lands in the working folder. The
    // final exec replaces the shell with the real server, so killing the process stops the server
    // and not just a wrapper.
    return QByteArray("#!/bin/sh\n"
                      "if [ \"$1\" = migrate ]; then\n"
                      "  ") +
           real +
           " \"$@\" >/dev/null 2>&1\n"
           "  echo \"applying $2\"; echo 'migration 0002 failed' >&2; exit 3\n"
           "fi\n"
           "printf '%s\\n' \"$*\" \"$PORT\" \"$DATABASE_URL\" \"$JWT_SECRET\" \"$(pwd)\""
           " > launched.txt\n"
           "echo 'stand-in starting'\n"
           "exec " +
           real + " \"$@\"\n";
}

/// Owns the back-ends a test starts and stops them when the test ends.
struct ProcessOwner : QObject {
    // Waiting after the kill ensures that each process has ended before QObject deletes its
    // children and the test removes the folder.
    ~ProcessOwner() override {
        for (QProcess* process : findChildren<QProcess*>()) {
            process->kill();
            process->waitForFinished();
        }
    }
};

// The fraction has either three or six digits, matching the two forms that the timestamp test
// expects.
const QString stampPattern = R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3}(\d{3})?)";

} // namespace

class LocalServerTest : public QObject {
    Q_OBJECT

private slots:
    void logTimestampShowsMicrosecondsOnlyWhenPresent_data();
    void logTimestampShowsMicrosecondsOnlyWhenPresent();
    void outputIsDecodedOneCharacterPerByte();
    void secretFileIsCreatedOrReusedTrimmed_data();
    void secretFileIsCreatedOrReusedTrimmed();
    void serverFolderIsFoundBesideTheExecutable();
    void anAnsweringBackEndIsLeftAlone();
    void aFailingMigrationStillLaunchesAndEverythingIsLogged();
    void aBackEndAnswering503IsLaunchedAnyway();
    void anUnrunnableServerIsLoggedWithoutWaiting();
    void theRealServerStartsAndAnswers();
    void startupBootstrapsOnceTheBackEndAnswers();
    void anOwnServiceThatCrashesComesBackByItself();
    void anUnusableAppDataFolderEndsStartupBeforeBootstrap();
    void startupForTheShopsServiceStartsNothingHere();
    void aShopsServiceThatNeverAnswersEndsStartupSayingSo();
};

void LocalServerTest::logTimestampShowsMicrosecondsOnlyWhenPresent_data() {
    QTest::addColumn<int>("millis");
    QTest::addColumn<int>("micros");
    QTest::addColumn<QString>("expected");
    QTest::newRow("milliseconds") << 89 << 0 << "2026-03-04 05:06:07.089";
    QTest::newRow("whole second") << 0 << 0 << "2026-03-04 05:06:07.000";
    QTest::newRow("microseconds") << 89 << 456 << "2026-03-04 05:06:07.089456";
    // Microseconds are padded to three digits after the milliseconds: 0 ms and 7 µs give .000007.
    QTest::newRow("few microseconds") << 0 << 7 << "2026-03-04 05:06:07.000007";
}

void LocalServerTest::logTimestampShowsMicrosecondsOnlyWhenPresent() {
    QFETCH(int, millis);
    QFETCH(int, micros);
    QFETCH(QString, expected);
    // Starting from local time and converting to the epoch makes the expected text hold in
    // whatever time zone the test runs.
    const QDateTime local(QDate(2026, 3, 4), QTime(5, 6, 7, millis));
    const auto when = std::chrono::system_clock::time_point(
        std::chrono::milliseconds(local.toMSecsSinceEpoch()) + std::chrono::microseconds(micros));
    QCOMPARE(logTimestamp(when), expected);
}

void LocalServerTest::outputIsDecodedOneCharacterPerByte() {
    // The length is given because the data contains a NUL. The two UTF-8 bytes of "é" must come
    // out as two characters, U+00C3 and U+00A9, so seven bytes give seven characters and no byte
    // can fail to decode.
    const QString text = systemEncodingLossy(QByteArray("caf\xc3\xa9\x00\xff", 7));
    QCOMPARE(text.size(), 7);
    QCOMPARE(text.at(3).unicode(), char16_t(0xc3));
    QCOMPARE(text.at(4).unicode(), char16_t(0xa9));
    QCOMPARE(text.at(5).unicode(), char16_t(0));
    QCOMPARE(text.at(6).unicode(), char16_t(0xff));
}

void LocalServerTest::secretFileIsCreatedOrReusedTrimmed_data() {
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("kept"); // "" when a new secret must replace it
    QTest::newRow("missing") << false << QByteArray() << "";
    QTest::newRow("empty") << true << QByteArray() << "";
    QTest::newRow("white space") << true << QByteArray(" \n\t ") << "";
    QTest::newRow("short, padded") << true << QByteArray("  abc\n") << "abc";
}

void LocalServerTest::secretFileIsCreatedOrReusedTrimmed() {
    QFETCH(bool, exists);
    QFETCH(QByteArray, content);
    QFETCH(QString, kept);
    TempDir dir;
    const QString path = toQ(dir / "jwt_secret.txt");
    if (exists) {
        writeFile(path, content);
        // Opens the file to other users first (0604), so the later check for 0600 also shows that
        // replacing a blank secret tightens an existing file.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    }

    const QString secret = loadOrCreateJwtSecret(toQ(dir.path()));
    if (!kept.isEmpty()) {
        QCOMPARE(secret, kept);
        // Trimming applies to the returned value only; the file keeps its padding byte for byte.
        QCOMPARE(readFile(path), content);
        return;
    }
    // A new secret is 64 characters from the URL-safe Base64 alphabet, stored without a trailing
    // newline.
    QVERIFY2(QRegularExpression("^[A-Za-z0-9_-]{64}$").match(secret).hasMatch(),
             qPrintable(secret));
    QCOMPARE(readFile(path), secret.toLatin1());
    QCOMPARE(fileMode(path), 0600);
    // A second call must return the same secret, or each launch would hand the back-end a
    // different one.
    QCOMPARE(loadOrCreateJwtSecret(toQ(dir.path())), secret);
}

void LocalServerTest::serverFolderIsFoundBesideTheExecutable() {
    const StagedBundle bundle;
    const LocalServerOptions options = bundle.options(0, nullptr);
    QCOMPARE(locateServerDir(options.executablePath), std::optional(bundle.serverDir()));
    QCOMPARE(serverExecutable(bundle.serverDir()), bundle.serverPath());
    // A path with no server folder beside it gives an empty optional, not a guessed location.
    QCOMPARE(locateServerDir(toQ(bundle.root / "elsewhere/bin/brisklane")), std::nullopt);
}

void LocalServerTest::anAnsweringBackEndIsLeftAlone() {
    FakeService healthy; // answers /health with 404: below 500 counts as running
    const StagedBundle bundle(scriptedServer());
    ProcessOwner owner;
    awaitTask(ensureLocalServerRunning(bundle.options(healthy.port(), &owner)));
    QCOMPARE(healthy.lastRequest().path, std::string("/health"));
    // No log, no launch record and no secret file: the probe comes before any of the launch work.
    QVERIFY(!QFile::exists(bundle.log()));
    QVERIFY(!QFile::exists(bundle.serverDir() + "/launched.txt"));
    QVERIFY(!QFile::exists(bundle.appData() + "/jwt_secret.txt"));
}

void LocalServerTest::aFailingMigrationStillLaunchesAndEverythingIsLogged() {
    const StagedBundle bundle(scriptedServer());
    const int port = freePort();
    ProcessOwner owner;
    awaitTask(ensureLocalServerRunning(bundle.options(port, &owner)));
    // The migration exited with 3, yet the server answers, so a failed migration does not stop the
    // launch.
    QVERIFY(awaitTask(reachable(port)));

    const QString secret = QString::fromLatin1(readFile(bundle.appData() + "/jwt_secret.txt"));
    QCOMPARE(secret.size(), 64);
    const QStringList launched =
        QString::fromUtf8(readFile(bundle.serverDir() + "/launched.txt")).split('\n');
    // Splitting after the last newline leaves an empty sixth entry, which mid drops. The working
    // folder matters as well, since it must be the server folder for the record to be found there.
    QCOMPARE(launched.mid(0, 5),
             (QStringList{"serve", QString::number(port),
                          "file:" + QDir(bundle.appData()).absoluteFilePath("brisklane.db"), secret,
                          bundle.serverDir()}));

    const QString log = QString::fromUtf8(readFile(bundle.log()));
    // The anchor requires the migration entry to come first. Its output and error text each end in
    // their own newline and are followed by a blank line.
    const QRegularExpression migrateEntry("^--- migrate " + stampPattern +
                                          " ---\napplying deploy\n\nmigration 0002 failed\n\n");
    QVERIFY2(migrateEntry.match(log).hasMatch(), qPrintable(log));
    QVERIFY2(log.contains("stand-in starting\n"), qPrintable(log));
}

void LocalServerTest::aBackEndAnswering503IsLaunchedAnyway() {
    // A status of 503 is not below 500, so the port counts as having no running back-end although
    // something is listening on it.
    FakeService unhealthy;
    unhealthy.on("GET", "/health", 503, "busy", "text/plain");
    const StagedBundle bundle(scriptedServer());
    ProcessOwner owner;
    // The stand-in cannot take the busy port, so this waits out all 40 probes.
    awaitTask(ensureLocalServerRunning(bundle.options(unhealthy.port(), &owner)), 120000);
    QVERIFY(QFile::exists(bundle.serverDir() + "/launched.txt"));
    QVERIFY(readFile(bundle.log()).startsWith("--- migrate "));
}

void LocalServerTest::anUnrunnableServerIsLoggedWithoutWaiting() {
    // The file exists but may not be executed, so both the migration and the server fail to start.
    const StagedBundle bundle("not a program\n");
    QFile::setPermissions(bundle.serverPath(), QFile::ReadOwner | QFile::WriteOwner);
    ProcessOwner owner;
    // The five-second limit is part of the check: with no process started, there is nothing to
    // probe for.
    awaitTask(ensureLocalServerRunning(bundle.options(freePort(), &owner)), 5000);
    const QString log = QString::fromUtf8(readFile(bundle.log()));
    // Anchored at both ends, so the log must hold exactly these two entries in this order, each
    // with a single line of reason.
    const QRegularExpression entries("^--- migrate failed " + stampPattern + " ---\n[^\n]+\n" +
                                     "--- start failed " + stampPattern + " ---\n[^\n]+\n$");
    QVERIFY2(entries.match(log).hasMatch(), qPrintable(log));
}

void LocalServerTest::theRealServerStartsAndAnswers() {
    const StagedBundle bundle;
    // Links the real binary under the name the launcher looks for, so this run goes without the
    // script.
    QVERIFY(QFile::link(BRISKLANE_SERVER_BINARY, bundle.serverPath()));
    const int port = freePort();
    ProcessOwner owner;
    // Confirms that nothing answers on the port beforehand; otherwise the later success could come
    // from another process.
    QVERIFY(!awaitTask(reachable(port)));
    awaitTask(ensureLocalServerRunning(bundle.options(port, &owner)), 60000);
    QVERIFY(awaitTask(reachable(port)));
    const QString log = QString::fromUtf8(readFile(bundle.log()));
    QVERIFY2(log.startsWith("--- migrate "), qPrintable(log));
    QVERIFY(QFile::exists(bundle.appData() + "/brisklane.db"));
}

void LocalServerTest::startupBootstrapsOnceTheBackEndAnswers() {
    TestServer server;
    const StagedBundle bundle(scriptedServer());
    AppState state(std::make_shared<MemoryPreferencesStore>(),
                   std::make_shared<MemoryCredentialStore>(), toQ(server.baseUrl()));
    QSignalSpy changes(&state, &AppState::changed);

    // The test server already answers on this port, so nothing is launched and no process owner is
    // needed.
    awaitTask(startup(state, bundle.options(server.port(), nullptr)));
    QVERIFY(!QFile::exists(bundle.log()));
    QVERIFY(state.api());
    QVERIFY(state.needsSetup());
    // One signal for the whole startup: listeners are told once, when bootstrapping has taken
    // effect.
    QCOMPARE(changes.count(), 1);
}

// A till whose own service dies mid-shift starts it again on the next call that cannot reach it,
// and the next call after that gets its answer.
void LocalServerTest::anOwnServiceThatCrashesComesBackByItself() {
    const StagedBundle bundle;
    QVERIFY(QFile::link(BRISKLANE_SERVER_BINARY, bundle.serverPath()));
    const int port = freePort();
    ProcessOwner owner;
    AppState state(std::make_shared<MemoryPreferencesStore>(),
                   std::make_shared<MemoryCredentialStore>(),
                   QStringLiteral("http://127.0.0.1:%1").arg(port));
    awaitTask(startup(state, bundle.options(port, &owner)), 60000);
    QVERIFY(state.needsSetup());

    const QList<QProcess*> started = owner.findChildren<QProcess*>();
    QCOMPARE(started.size(), 1);
    started.front()->kill();
    QVERIFY(started.front()->waitForFinished());
    QVERIFY(awaitError<std::exception>(state.api()->setupStatus()));
    QVERIFY(state.isOffline());

    QTRY_VERIFY_WITH_TIMEOUT(owner.findChildren<QProcess*>().size() == 2, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(awaitTask(reachable(port)), 30000);
    QCOMPARE(awaitTask(state.api()->setupStatus()).value("needsSetup", false), true);
    QVERIFY(!state.isOffline());
}

void LocalServerTest::anUnusableAppDataFolderEndsStartupBeforeBootstrap() {
    const StagedBundle bundle(scriptedServer());
    writeFile(bundle.appData(), "a file where the folder should be");
    LocalServerOptions options = bundle.options(freePort(), nullptr);
    options.appDataDir += "/nested";

    AppState state(std::make_shared<MemoryPreferencesStore>(),
                   std::make_shared<MemoryCredentialStore>(),
                   "http://127.0.0.1:" + QString::number(options.port));
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, awaitTask(startup(state, options)));
    QVERIFY(state.api() == nullptr);
    QVERIFY(!QFile::exists(bundle.serverDir() + "/launched.txt"));
}

void LocalServerTest::startupForTheShopsServiceStartsNothingHere() {
    TestServer shop;
    const StagedBundle bundle;
    QVERIFY(QFile::link(BRISKLANE_SERVER_BINARY, bundle.serverPath()));
    const int localPort = freePort();
    AppState state(std::make_shared<MemoryPreferencesStore>(),
                   std::make_shared<MemoryCredentialStore>(), toQ(shop.baseUrl()));
    QSignalSpy changes(&state, &AppState::changed);

    ProcessOwner owner;
    awaitTask(startup(state, bundle.options(localPort, &owner)), 60000);
    QVERIFY(state.needsSetup());
    QCOMPARE(changes.count(), 1);
    QVERIFY(!awaitTask(reachable(localPort)));
    QVERIFY(!QFile::exists(bundle.log()));
    QVERIFY(!QFile::exists(bundle.appData() + "/brisklane.db"));
    QVERIFY(owner.findChildren<QProcess*>().isEmpty());
}

void LocalServerTest::aShopsServiceThatNeverAnswersEndsStartupSayingSo() {
    const StagedBundle bundle(scriptedServer());
    const QString shop = "http://127.0.0.1:" + QString::number(freePort());
    AppState state(std::make_shared<MemoryPreferencesStore>(),
                   std::make_shared<MemoryCredentialStore>(), shop);
    QSignalSpy changes(&state, &AppState::changed);

    awaitTask(startup(state, bundle.options(freePort(), nullptr)), 60000);
    QCOMPARE(state.serviceProblem().value_or(QString()),
             "The shop's service at " + shop + " does not answer.");
    QCOMPARE(changes.count(), 0);
    QVERIFY(!QFile::exists(bundle.serverDir() + "/launched.txt"));
}

// No widgets are used here, so a QCoreApplication is enough; it still provides the event loop for
// processes and network replies.
QTEST_GUILESS_MAIN(LocalServerTest)
#include "test_local_server.moc"
