/*
 * Builds the settings page: a heading, the cards in a flow, and the save bar below them. One
 * SettingsSession, a child of the screen, is passed by reference to the cards that edit the
 * settings and to the save bar, so they all work on the same form. The categories, service and
 * backup cards get only the AppState. The screen relays nothing between the cards.
 */
#include "screens/branding/branding_screen.h"

#include "components/flow_layout.h"
#include "components/page_header.h"
#include "components/scroll_page.h"
#include "screens/branding/backup_card.h"
#include "screens/branding/business_card.h"
#include "screens/branding/categories_card.h"
#include "screens/branding/cloud_sync_card.h"
#include "screens/branding/contact_card.h"
#include "screens/branding/identity_card.h"
#include "screens/branding/settings_save_bar.h"
#include "screens/service/service_card.h"
#include "sessions/settings_session.h"

#include <QList>
#include <QVBoxLayout>

namespace brisklane {

namespace {

constexpr int brandingCardGap = 20;

/// The cards in the order they flow; the identity and the backup are the super admin's alone.
QList<QWidget*> cardsFor(AppState& state, SettingsSession& settings) {
    // The right to edit the identity stands for the super admin, here and in the choice of heading
    // below. It is read at construction only.
    const bool superAdmin = settings.editsIdentity();
    QList<QWidget*> cards;
    if (superAdmin)
        cards << new IdentityCard(settings);
    // These five are made for every user; with the identity first and the backup last, the super
    // admin gets seven.
    cards << new BusinessCard(settings) << new CategoriesCard(state)
          << new CloudSyncCard(state, settings) << new ContactCard(settings)
          << new ServiceCard(state);
    if (superAdmin)
        cards << new BackupCard(state);
    return cards;
}

} // namespace

// The session is made in the initialiser list because the heading, the cards and the save bar all
// need it in the body.
BrandingScreen::BrandingScreen(AppState& state, QWidget* parent)
    : QWidget(parent)
    , m_settings(new SettingsSession(state, this)) {
    setObjectName(QStringLiteral("brandingScreen"));
    QVBoxLayout* column = makeScrollPage(this);
    column->addWidget(
        m_settings->editsIdentity()
            ? new PageHeader(
                  QStringLiteral("Branding & settings"),
                  QStringLiteral("Everything here applies across all tills for this business."))
            : new PageHeader(QStringLiteral("Settings"),
                             QStringLiteral("Business, tax, and receipt settings for this store. "
                                            "Logo and branding are managed by the super admin.")));

    auto* cards = new QWidget;
    auto* flow = new FlowLayout(brandingCardGap, brandingCardGap, cards);
    for (QWidget* card : cardsFor(state, *m_settings))
        flow->addWidget(card);
    column->addWidget(cards);
    // Added to the column and not to the flow, so it stays beneath all the cards however they are
    // arranged.
    column->addWidget(new SettingsSaveBar(*m_settings));
    column->addStretch(1);
}

} // namespace brisklane
