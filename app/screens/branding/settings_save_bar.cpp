/*
 * Shows the outcome of saving and starts a save on click. It holds no progress of its own: each
 * change of the settings session makes showProgress read the error, the saved mark and the saving
 * mark anew. The session is kept by reference and must outlive the bar.
 */
#include "screens/branding/settings_save_bar.h"

#include "components/error_banner.h"
#include "components/scroll_page.h"
#include "components/text_style.h"
#include "sessions/settings_session.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace brisklane {

SettingsSaveBar::SettingsSaveBar(SettingsSession& settings, QWidget* parent)
    : QWidget(parent)
    , m_settings(settings)
    , m_error(new ErrorBanner)
    , m_saved(styledLabel(QStringLiteral("Settings saved."), TextStyle::success))
    , m_save(new QPushButton) {
    m_error->setObjectName(QStringLiteral("settingsError"));
    m_saved->setObjectName(QStringLiteral("settingsSaved"));
    m_save->setObjectName(QStringLiteral("saveSettingsButton"));
    m_save->setProperty("variant", "filled");
    m_save->setMinimumHeight(40);
    m_save->setCursor(Qt::PointingHandCursor);

    // Spaced as the page's column, so the bar reads as part of it.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(scrollPageSpacing);
    column->addWidget(m_error);
    column->addWidget(m_saved);
    column->addWidget(m_save, 0, Qt::AlignLeft);

    connect(m_save, &QPushButton::clicked, &m_settings, &SettingsSession::save);
    connect(&m_settings, &SettingsSession::changed, this, &SettingsSaveBar::showProgress);
    // Gives the button its first text and brings the bar in line with a session that may already
    // have something to show.
    showProgress();
}

void SettingsSaveBar::showProgress() {
    const bool saving = m_settings.isSaving();
    m_error->setMessage(m_settings.error());
    m_saved->setVisible(m_settings.isSaved());
    // Disabled while a save runs, so a second click cannot start another one.
    m_save->setEnabled(!saving);
    m_save->setText(saving ? QStringLiteral("Saving…") : QStringLiteral("Save settings"));
}

} // namespace brisklane
