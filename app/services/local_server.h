#pragma once

#include <QByteArray>
#include <QString>
#include <chrono>
#include <optional>
#include <qcoro/qcorotask.h>

class QObject;

namespace brisklane {

/// The port the till's own back-end listens on.
inline constexpr int localServerPort = 4100;

/// Where the back-end lives and runs.
struct LocalServerOptions {
    /// Holds brisklane.db, server.log and jwt_secret.txt; created when missing.
    QString appDataDir;
    /// The running till; the server folder is found from it.
    QString executablePath;
    int port = localServerPort;
    /// Owner of the started back-end's process. Null in the till: the process object is kept for
    /// the program's life so the service outlives it. Tests pass an owner that stops it.
    QObject* processOwner = nullptr;
};

/// The application-support folder and the running executable of this program, port 4100.
LocalServerOptions defaultLocalServerOptions();

/// GET http://localhost:<port>/health within 700 ms answered with a status below 500.
QCoro::Task<bool> reachable(int port = localServerPort);
/// Up to 40 probes 250 ms apart; returns either way.
QCoro::Task<> waitUntilReachable(int port = localServerPort);

/// The executable's parent's parent, then Resources/server; none when that folder is missing.
std::optional<QString> locateServerDir(const QString& executablePath);
/// <serverDir>/bin/brisklane-server (the caller checks that it exists).
QString serverExecutable(const QString& serverDir);

/// The back-end's signing key from jwt_secret.txt in `dir` (trimmed); a missing or blank file
/// gets a new one: 48 random bytes in base64url, written with owner-only access.
/// Throws std::runtime_error when the file cannot be read or written.
QString loadOrCreateJwtSecret(const QString& dir);

/// Makes sure the back-end answers: when it does not, migrates and starts it (output appended
/// to server.log) and waits for it. Problems of the back-end itself are only logged; a missing
/// or unwritable application-support folder or secret file throws.
QCoro::Task<> ensureLocalServerRunning(LocalServerOptions options);

/// One character per byte (ISO 8859-1): never fails, multi-byte sequences stay split.
QString systemEncodingLossy(const QByteArray& chunk);
/// Local time "YYYY-MM-DD HH:MM:SS.mmm", plus three digits of microseconds when not zero; the
/// print log puts a 'T' between date and time.
QString logTimestamp(std::chrono::system_clock::time_point when, QChar dateTimeSeparator = u' ');

} // namespace brisklane
