#pragma once

#include <QMap>
#include <QString>
#include <optional>

namespace brisklane {

/// The till's own texts kept between runs (terminal id, theme override).
class PreferencesStore {
public:
    virtual ~PreferencesStore() = default;
    virtual std::optional<QString> value(const QString& key) const = 0;
    virtual void setValue(const QString& key, const QString& value) = 0;
    virtual void remove(const QString& key) = 0;
};

/// The platform's preferences (QSettings of the application's organisation and name).
class SettingsPreferencesStore : public PreferencesStore {
public:
    std::optional<QString> value(const QString& key) const override;
    void setValue(const QString& key, const QString& value) override;
    void remove(const QString& key) override;
};

/// Preferences held in memory, for tests.
class MemoryPreferencesStore : public PreferencesStore {
public:
    std::optional<QString> value(const QString& key) const override;
    void setValue(const QString& key, const QString& value) override;
    void remove(const QString& key) override;

private:
    QMap<QString, QString> m_values;
};

} // namespace brisklane
