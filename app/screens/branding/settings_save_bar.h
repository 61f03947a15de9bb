#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace brisklane {

class ErrorBanner;
class SettingsSession;

/// Under the settings cards: why the settings were not saved, "Settings saved." once they were,
/// and "Save settings", which sends the whole form ("Saving…" and disabled meanwhile).
class SettingsSaveBar : public QWidget {
    Q_OBJECT
public:
    explicit SettingsSaveBar(SettingsSession& settings, QWidget* parent = nullptr);

private:
    void showProgress();

    SettingsSession& m_settings;
    ErrorBanner* m_error;
    QLabel* m_saved;
    QPushButton* m_save;
};

} // namespace brisklane
