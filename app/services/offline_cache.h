#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace brisklane {

/// What the till loaded last from its service, kept on disk so that a till that cannot reach
/// the service still sells: each answer as the service gave it ("products", "printers",
/// "discounts", "settings"), a file of its own in the application-data folder's "offline"
/// folder, owner-only, replaced whole (a half-written file is never read). Without a folder it
/// keeps nothing. Safe from any thread: large answers are kept from the worker that read them.
class OfflineCache {
public:
    explicit OfflineCache(QString folder = {});

    void keep(const QString& name, const QByteArray& answer) const;
    std::optional<QByteArray> kept(const QString& name) const;
    /// Forgets everything kept: it belongs to a service the till no longer uses.
    void forgetAll() const;

private:
    QString pathOf(const QString& name) const;

    QString m_folder;
};

} // namespace brisklane
