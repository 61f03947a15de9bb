#pragma once

#include <QMap>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace brisklane {

/// Secrets kept between runs (the sign-in token). Best effort: a store that cannot be reached
/// reads as empty and keeps nothing, so signing in still works but is not remembered.
class CredentialStore {
public:
    virtual ~CredentialStore() = default;
    virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
    /// Gives whether the secret was stored.
    virtual QCoro::Task<bool> write(QString key, QString value) = 0;
    virtual QCoro::Task<> remove(QString key) = 0;
};

/// The Secret Service through QtKeychain (service "Brisklane"), never a plain-text fallback.
class KeychainCredentialStore : public CredentialStore {
public:
    explicit KeychainCredentialStore(QString service = QStringLiteral("Brisklane"));
    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<bool> write(QString key, QString value) override;
    QCoro::Task<> remove(QString key) override;

private:
    QString m_service;
};

/// Secrets held in memory, for tests.
class MemoryCredentialStore : public CredentialStore {
public:
    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<bool> write(QString key, QString value) override;
    QCoro::Task<> remove(QString key) override;

    /// What is stored now, without awaiting.
    std::optional<QString> stored(const QString& key) const;

private:
    QMap<QString, QString> m_values;
};

} // namespace brisklane
