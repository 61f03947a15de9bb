#include "services/local_server.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopedPointer>
#include <QStandardPaths>
#include <QUrl>
#include <qcoro/qcoronetworkreply.h>
#include <qcoro/qcoroprocess.h>
#include <qcoro/qcorotimer.h>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace brisklane {

namespace {

constexpr int probeLimitMs = 700;
constexpr int probeAttempts = 40;
constexpr auto probePause = std::chrono::milliseconds(250);
constexpr int secretBytes = 48;
constexpr auto startPoll = std::chrono::milliseconds(5);

/// Started back-ends whose process objects nobody owns: kept reachable for the program's life,
/// because deleting a QProcess kills its child.
std::vector<QProcess*>& unownedServices() {
    static std::vector<QProcess*> services;
    return services;
}

QString nowStamp() {
    return logTimestamp(std::chrono::system_clock::now());
}

/// One entry appended to server.log and flushed at once. A log that cannot be written loses the
/// entry: nobody is there to tell.
void appendToLog(const QString& logPath, const QString& text) {
    QFile log(logPath);
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    log.write(text.toUtf8());
    log.flush();
}

[[noreturn]] void throwFileError(const char* failure, const QFile& file) {
    throw std::runtime_error(std::string(failure) + " " + file.fileName().toStdString() + ": " +
                             file.errorString().toStdString());
}

QString createSecret(const QString& path) {
    QByteArray random(secretBytes, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(random.data()),
                                          secretBytes / sizeof(quint32));
    const QByteArray secret =
        random.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);

    constexpr auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    QFile file(path);
    if (file.exists() && !file.setPermissions(ownerOnly))
        throwFileError("Could not protect", file);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate, ownerOnly) ||
        file.write(secret) != secret.size() || !file.flush())
        throwFileError("Could not write", file);
    return QString::fromLatin1(secret);
}

/// The process that runs the back-end in its own session, so that a terminal's Ctrl-C meant for
/// the till does not reach it.
QProcess* newServiceProcess(QObject* owner) {
    auto* process = new QProcess(owner);
    process->setChildProcessModifier([] { ::setsid(); });
    if (!owner)
        unownedServices().push_back(process);
    return process;
}

/// Starts the process and gives whether it runs; a program that cannot be run fails at once.
/// Polls the state: QProcess's start signals are private, which QCoro's signal awaiting (and
/// its waitForStarted, which only gives up after its time limit) do not handle.
QCoro::Task<bool> started(QProcess* process) {
    process->start();
    while (process->state() == QProcess::Starting)
        co_await QCoro::sleepFor(startPoll);
    co_return process->state() == QProcess::Running;
}

} // namespace

LocalServerOptions defaultLocalServerOptions() {
    return LocalServerOptions{
        .appDataDir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
        .executablePath = QCoreApplication::applicationFilePath(),
    };
}

QCoro::Task<bool> reachable(int port) {
    // Deleted later, not here: the manager deletes its replies, and this resumes inside the
    // reply's finished().
    const QScopedPointer<QNetworkAccessManager, QScopedPointerDeleteLater> network(
        new QNetworkAccessManager);
    QNetworkRequest request(QUrl(QStringLiteral("http://localhost:%1/health").arg(port)));
    request.setTransferTimeout(probeLimitMs);
    const QScopedPointer<QNetworkReply, QScopedPointerDeleteLater> reply(network->get(request));
    co_await reply.get();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    co_return status.isValid() && status.toInt() < 500;
}

QCoro::Task<> waitUntilReachable(int port) {
    for (int attempt = 1; attempt <= probeAttempts; ++attempt) {
        if (co_await reachable(port))
            co_return;
        if (attempt < probeAttempts)
            co_await QCoro::sleepFor(probePause);
    }
}

std::optional<QString> locateServerDir(const QString& executablePath) {
    QDir dir = QFileInfo(executablePath).absoluteDir();
    if (!dir.cdUp())
        return std::nullopt;
    const QString serverDir = dir.absoluteFilePath(QStringLiteral("Resources/server"));
    return QFileInfo(serverDir).isDir() ? std::optional(serverDir) : std::nullopt;
}

QString serverExecutable(const QString& serverDir) {
    return QDir(serverDir).absoluteFilePath(QStringLiteral("bin/brisklane-server"));
}

QString loadOrCreateJwtSecret(const QString& dir) {
    const QString path = QDir(dir).absoluteFilePath(QStringLiteral("jwt_secret.txt"));
    QFile file(path);
    if (file.exists()) {
        if (!file.open(QIODevice::ReadOnly))
            throwFileError("Could not read", file);
        const QString stored = QString::fromUtf8(file.readAll()).trimmed();
        if (!stored.isEmpty())
            return stored;
    }
    return createSecret(path);
}

QCoro::Task<> ensureLocalServerRunning(LocalServerOptions options) {
    // 1. A back-end that already answers is used as it is.
    if (co_await reachable(options.port))
        co_return;

    // 2-3. Only a till that ships the back-end starts one.
    const std::optional<QString> serverDir = locateServerDir(options.executablePath);
    if (!serverDir)
        co_return;
    const QString executable = serverExecutable(*serverDir);
    if (!QFileInfo::exists(executable))
        co_return;

    // 4. The application-support folder holds the database, the log and the secret.
    if (options.appDataDir.isEmpty())
        throw std::runtime_error("This computer gives the till no application-support folder.");
    const QDir appData(options.appDataDir);
    if (!appData.mkpath(QStringLiteral(".")))
        throw std::runtime_error("Could not create " + options.appDataDir.toStdString());
    const QString databasePath = appData.absoluteFilePath(QStringLiteral("brisklane.db"));
    const QString logPath = appData.absoluteFilePath(QStringLiteral("server.log"));

    // 5. What the back-end is told through its environment.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PORT"), QString::number(options.port));
    environment.insert(QStringLiteral("DATABASE_URL"), "file:" + databasePath);
    environment.insert(QStringLiteral("JWT_SECRET"), loadOrCreateJwtSecret(options.appDataDir));

    // 6. Migrate; whatever its outcome, the start follows.
    QProcess migrate;
    migrate.setProgram(executable);
    migrate.setArguments({QStringLiteral("migrate"), QStringLiteral("deploy")});
    migrate.setWorkingDirectory(*serverDir);
    migrate.setProcessEnvironment(environment);
    if (co_await started(&migrate) && co_await qCoro(migrate).waitForFinished(-1)) {
        appendToLog(logPath, "--- migrate " + nowStamp() + " ---\n" +
                                 QString::fromLocal8Bit(migrate.readAllStandardOutput()) + "\n" +
                                 QString::fromLocal8Bit(migrate.readAllStandardError()) + "\n");
    } else {
        appendToLog(logPath,
                    "--- migrate failed " + nowStamp() + " ---\n" + migrate.errorString() + "\n");
    }

    // 7. Start, with every chunk of its output appended to the log as it arrives.
    QProcess* service = newServiceProcess(options.processOwner);
    service->setProgram(executable);
    service->setArguments({QStringLiteral("serve")});
    service->setWorkingDirectory(*serverDir);
    service->setProcessEnvironment(environment);
    QObject::connect(service, &QProcess::readyReadStandardOutput, service, [service, logPath] {
        appendToLog(logPath, systemEncodingLossy(service->readAllStandardOutput()) + "\n");
    });
    QObject::connect(service, &QProcess::readyReadStandardError, service, [service, logPath] {
        appendToLog(logPath, systemEncodingLossy(service->readAllStandardError()) + "\n");
    });

    // 8. A launch that fails is logged, and nothing is waited for.
    if (!co_await started(service)) {
        appendToLog(logPath,
                    "--- start failed " + nowStamp() + " ---\n" + service->errorString() + "\n");
        co_return;
    }

    // 9. Give it up to 40 probes to answer.
    co_await waitUntilReachable(options.port);
}

QString systemEncodingLossy(const QByteArray& chunk) {
    return QString::fromLatin1(chunk);
}

QString logTimestamp(std::chrono::system_clock::time_point when, QChar dateTimeSeparator) {
    using namespace std::chrono;
    const auto sinceEpoch = floor<microseconds>(when.time_since_epoch());
    const auto millis = floor<milliseconds>(sinceEpoch);
    const auto micros = (sinceEpoch - millis).count();
    QString stamp =
        QDateTime::fromMSecsSinceEpoch(millis.count())
            .toString(QStringLiteral("yyyy-MM-dd'%1'HH:mm:ss.zzz").arg(dateTimeSeparator));
    if (micros != 0)
        stamp += QStringLiteral("%1").arg(micros, 3, 10, QLatin1Char('0'));
    return stamp;
}

} // namespace brisklane
