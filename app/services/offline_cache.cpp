#include "services/offline_cache.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace brisklane {

namespace {

constexpr auto kOwnerOnly =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

} // namespace

OfflineCache::OfflineCache(QString folder)
    : m_folder(std::move(folder)) {}

QString OfflineCache::pathOf(const QString& name) const {
    return m_folder + QStringLiteral("/offline/") + name + QStringLiteral(".json");
}

void OfflineCache::keep(const QString& name, const QByteArray& answer) const {
    // The folder is the owner's alone, so no file in it is ever readable by others, not even the
    // temporary one a save writes first.
    if (m_folder.isEmpty() || !QDir(m_folder).mkpath(QStringLiteral("offline")) ||
        !QFile::setPermissions(m_folder + QStringLiteral("/offline"), kOwnerOnly))
        return;
    QSaveFile file(pathOf(name));
    // Nobody is there to tell when it cannot be kept: the till sells on, it just has less to
    // sell from should the service go.
    if (file.open(QIODevice::WriteOnly) && file.write(answer) == answer.size())
        file.commit();
}

std::optional<QByteArray> OfflineCache::kept(const QString& name) const {
    if (m_folder.isEmpty())
        return std::nullopt;
    QFile file(pathOf(name));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

void OfflineCache::forgetAll() const {
    if (!m_folder.isEmpty())
        QDir(m_folder + QStringLiteral("/offline")).removeRecursively();
}

} // namespace brisklane
