/*
 * Shows the cloud backup controls and joins two sources of state. The switch, the frequency and
 * the time of the last sync come from the settings form through showForm, and user changes leave
 * as edited with the whole form. The progress and message of a running sync come from the card's
 * own sync session through showSync. Neither of the two methods touches the widgets of the other.
 */
#include "screens/branding/cloud_sync_card.h"

#include "components/app_check_box.h"
#include "components/labelled_field.h"
#include "components/text_style.h"
#include "screens/branding/bound_settings.h"
#include "screens/branding/last_synced_text.h"
#include "screens/branding/settings_choices.h"
#include "sessions/cloud_sync_session.h"
#include "theme/icons.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace brisklane {

CloudSyncCard::CloudSyncCard(AppState& state, SettingsSession& settings, QWidget* parent)
    : SettingsCard(QStringLiteral("Cloud sync"), QStringLiteral("cloudSyncCard"), parent)
    , m_session(new CloudSyncSession(state, settings, this))
    , m_enabled(new AppCheckBox(QStringLiteral("Sync to cloud")))
    , m_details(new QWidget)
    , m_frequency(new QComboBox)
    , m_lastSynced(styledLabel(QString(), TextStyle::muted))
    , m_sync(new QPushButton(themedIcon(QStringLiteral("sync"), &AppTokens::text), QString()))
    , m_message(styledLabel(QString(), TextStyle::muted)) {
    addLine(QStringLiteral("This till stays offline-first no matter what — this just controls the "
                           "periodic backup to the cloud dashboard."));
    m_enabled->setObjectName(QStringLiteral("cloudSyncSwitch"));
    addWidget(m_enabled);

    m_frequency->setObjectName(QStringLiteral("syncFrequencyChoice"));
    for (const FrequencyChoice& choice : frequencyChoices())
        m_frequency->addItem(choice.label, choice.minutes);
    m_lastSynced->setObjectName(QStringLiteral("lastSyncedText"));
    m_lastSynced->setWordWrap(true);
    m_sync->setObjectName(QStringLiteral("syncNowButton"));
    m_sync->setCursor(Qt::PointingHandCursor);
    m_message->setObjectName(QStringLiteral("syncMessage"));
    m_message->setWordWrap(true);
    m_message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_message->hide();

    // The details share one container, so a single setVisible in showForm shows or hides the
    // frequency, the time, the button and the message together.
    auto* details = new QVBoxLayout(m_details);
    details->setContentsMargins(0, 0, 0, 0);
    details->setSpacing(12);
    details->addWidget(new LabelledField(QStringLiteral("Sync frequency"), m_frequency));
    details->addWidget(m_lastSynced);
    details->addWidget(m_sync, 0, Qt::AlignLeft);
    details->addWidget(m_message);
    addWidget(m_details);

    // Listens to clicked, which Qt emits for user action but not for setChecked, so showForm can
    // set the switch without sending an edit back. The details do not follow the click itself;
    // they change when showForm next runs.
    connect(m_enabled, &AppCheckBox::clicked, this, [this](bool checked) {
        m_form.cloudSyncEnabled = checked;
        emit edited(m_form);
    });
    bindChoice(this, m_form, &SettingsForm::syncIntervalMinutes, m_frequency);
    connect(m_sync, &QPushButton::clicked, m_session, &CloudSyncSession::syncNow);
    connect(m_session, &CloudSyncSession::changed, this, &CloudSyncCard::showSync);
    // The button was made without text, so this first call gives it its label before any sync has
    // run.
    showSync();
    bindSettings(this, settings);
}

void CloudSyncCard::showForm(const SettingsForm& form) {
    m_form = form;
    m_enabled->setChecked(form.cloudSyncEnabled);
    m_details->setVisible(form.cloudSyncEnabled);
    // findData gives -1 for an interval that is not among the entries. Index -1 leaves nothing
    // chosen, and the combo box then shows the placeholder set on the next line, so a stored
    // interval outside the list is still readable.
    m_frequency->setCurrentIndex(m_frequency->findData(form.syncIntervalMinutes));
    m_frequency->setPlaceholderText(otherFrequencyText(form.syncIntervalMinutes));
    m_lastSynced->setText(lastSyncedText(form.lastSyncedAt));
}

void CloudSyncCard::showSync() {
    const bool syncing = m_session->isSyncing();
    m_sync->setEnabled(!syncing);
    m_sync->setText(syncing ? QStringLiteral("Syncing…") : QStringLiteral("Sync now"));
    // Without a message the label is emptied as well as hidden, so no text of an earlier sync
    // remains in it.
    m_message->setText(m_session->message().value_or(QString()));
    m_message->setVisible(m_session->message().has_value());
}

} // namespace brisklane
