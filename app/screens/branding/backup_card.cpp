/*
 * Shows two buttons and a result line for the BackupSession it creates as its child. Clicks go
 * straight to the session, which puts its questions to the user through the dialogs of
 * backupQuestions(), opened over this card. Every change the session reports runs showBackup(),
 * which reads the whole state again, so the card keeps no progress of its own.
 */
#include "screens/branding/backup_card.h"

#include "components/text_style.h"
#include "screens/branding/backup_file.h"
#include "sessions/backup_session.h"
#include "theme/icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace brisklane {

// Both buttons start with an icon and no text, because their labels depend on the session and are
// set by showBackup().
BackupCard::BackupCard(AppState& state, QWidget* parent)
    : SettingsCard(QStringLiteral("Backup & restore"), QStringLiteral("backupCard"), parent)
    , m_session(new BackupSession(state, backupQuestions(this), this))
    , m_export(new QPushButton(themedIcon(QStringLiteral("download"), &AppTokens::text), QString()))
    , m_import(new QPushButton(themedIcon(QStringLiteral("upload"), &AppTokens::danger), QString()))
    , m_message(styledLabel(QString(), TextStyle::muted)) {
    addLine(QStringLiteral(
        "Export downloads an exact copy of everything on this install — products, sales, staff, "
        "settings, all of it — as one file. Import replaces everything currently here with what's "
        "in a file you pick, for moving to a new PC or restoring a backup."));

    m_export->setObjectName(QStringLiteral("exportDatabaseButton"));
    m_import->setObjectName(QStringLiteral("importDatabaseButton"));
    m_import->setProperty("variant", "danger");
    for (QPushButton* button : {m_export, m_import})
        button->setCursor(Qt::PointingHandCursor);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addWidget(m_export);
    buttons->addWidget(m_import);
    buttons->addStretch(1);
    addLayout(buttons);

    m_message->setObjectName(QStringLiteral("backupMessage"));
    m_message->setWordWrap(true);
    m_message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    addWidget(m_message);

    connect(m_export, &QPushButton::clicked, m_session, &BackupSession::exportDatabase);
    connect(m_import, &QPushButton::clicked, m_session, &BackupSession::importDatabase);
    connect(m_session, &BackupSession::changed, this, &BackupCard::showBackup);
    // Needed once by hand: until the session first reports a change, nothing else would label the
    // buttons or hide the empty message line.
    showBackup();
}

// Each button follows its own flag. With an export running and no import, the first is disabled
// and reads "Exporting…", while the second stays enabled as "Import database".
void BackupCard::showBackup() {
    const bool exporting = m_session->isExporting();
    const bool importing = m_session->isImporting();
    m_export->setEnabled(!exporting);
    m_export->setText(exporting ? QStringLiteral("Exporting…") : QStringLiteral("Export database"));
    m_import->setEnabled(!importing);
    m_import->setText(importing ? QStringLiteral("Importing…") : QStringLiteral("Import database"));
    // Without a message the text is cleared and the label hidden, so an earlier result does not
    // linger.
    m_message->setText(m_session->message().value_or(QString()));
    m_message->setVisible(m_session->message().has_value());
}

} // namespace brisklane
