/*
 * Keeps short texts by key, either in QSettings or in a map, and gives nullopt for a key that is
 * not there.
 */
#include "state/preferences_store.h"

#include <QSettings>

namespace brisklane {

std::optional<QString> SettingsPreferencesStore::value(const QString& key) const {
    // Each call builds a fresh QSettings from the application's organisation and name, so those
    // must be set before the first use.
    const QVariant stored = QSettings().value(key);
    return stored.isValid() ? std::optional(stored.toString()) : std::nullopt;
}

void SettingsPreferencesStore::setValue(const QString& key, const QString& value) {
    QSettings().setValue(key, value);
}

void SettingsPreferencesStore::remove(const QString& key) {
    QSettings().remove(key);
}

std::optional<QString> MemoryPreferencesStore::value(const QString& key) const {
    const auto found = m_values.constFind(key);
    return found != m_values.cend() ? std::optional(*found) : std::nullopt;
}

void MemoryPreferencesStore::setValue(const QString& key, const QString& value) {
    m_values.insert(key, value);
}

void MemoryPreferencesStore::remove(const QString& key) {
    m_values.remove(key);
}

} // namespace brisklane
