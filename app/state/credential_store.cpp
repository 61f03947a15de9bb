/*
 * Stores secrets by key, either in the system keyring or in a map. Each keyring operation creates
 * a job, keeps it in a scoped owner, awaits it through run() and then, for reads and writes, looks
 * at the job's error.
 */
#include "state/credential_store.h"

#include <QScopedPointer>
#include <qcoro/qcorosignal.h>
#include <qt6keychain/keychain.h>

namespace brisklane {

namespace {

using JobPointer = QScopedPointer<QKeychain::Job, QScopedPointerDeleteLater>;

/// Starts a keychain job and waits for it; the job reports its own outcome.
QCoro::Task<> run(QKeychain::Job* job) {
    // By default a job deletes itself after finishing, but the callers still read its error and
    // text after the await.
    job->setAutoDelete(false);
    // Without a usable keyring the job then ends in an error, which write() reports as false.
    job->setInsecureFallback(false);
    // start() only queues the work, so the finished signal cannot fire before the await.
    job->start();
    co_await qCoro(job, &QKeychain::Job::finished);
}

} // namespace

KeychainCredentialStore::KeychainCredentialStore(QString service)
    : m_service(std::move(service)) {}

QCoro::Task<std::optional<QString>> KeychainCredentialStore::read(QString key) {
    auto* job = new QKeychain::ReadPasswordJob(m_service);
    // Deletes through the event loop, because the coroutine may resume while the job is still
    // emitting finished.
    const JobPointer owner(job);
    job->setKey(key);
    co_await run(job);
    // A missing entry and an unreachable keyring look the same to the caller.
    if (job->error() != QKeychain::NoError)
        co_return std::nullopt;
    co_return job->textData();
}

QCoro::Task<bool> KeychainCredentialStore::write(QString key, QString value) {
    auto* job = new QKeychain::WritePasswordJob(m_service);
    const JobPointer owner(job);
    job->setKey(key);
    job->setTextData(value);
    co_await run(job);
    co_return job->error() == QKeychain::NoError;
}

QCoro::Task<> KeychainCredentialStore::remove(QString key) {
    auto* job = new QKeychain::DeletePasswordJob(m_service);
    const JobPointer owner(job);
    job->setKey(key);
    co_await run(job);
}

QCoro::Task<std::optional<QString>> MemoryCredentialStore::read(QString key) {
    co_return stored(key);
}

QCoro::Task<bool> MemoryCredentialStore::write(QString key, QString value) {
    m_values.insert(key, value);
    co_return true;
}

QCoro::Task<> MemoryCredentialStore::remove(QString key) {
    m_values.remove(key);
    // Makes this a coroutine; nothing here has to wait.
    co_return;
}

std::optional<QString> MemoryCredentialStore::stored(const QString& key) const {
    const auto found = m_values.constFind(key);
    return found != m_values.cend() ? std::optional(*found) : std::nullopt;
}

} // namespace brisklane
