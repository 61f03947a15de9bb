/*
 * Builds the page for an account without screens and forwards the click on its button as
 * signOutRequested.
 */
#include "screens/shell/no_screens_page.h"

#include "components/page_header.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace brisklane {

NoScreensPage::NoScreensPage(QWidget* parent)
    : QWidget(parent)
    , m_signOut(new QPushButton(QStringLiteral("Sign out"))) {
    setObjectName(QStringLiteral("noScreensPage"));
    m_signOut->setObjectName(QStringLiteral("noScreensSignOut"));
    m_signOut->setProperty("variant", "filled");
    m_signOut->setCursor(Qt::PointingHandCursor);
    // Signal to signal: the page does not sign anyone out itself, it leaves that to whoever
    // connects to signOutRequested.
    connect(m_signOut, &QPushButton::clicked, this, &NoScreensPage::signOutRequested);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 28, 32, 28);
    layout->addWidget(
        new PageHeader(QStringLiteral("No screens for this account"),
                       QStringLiteral("This account has no screens on this till. Ask an "
                                      "administrator to give it a role, then sign in again."),
                       m_signOut));
    // The stretch takes the spare height, so the header stays at the top.
    layout->addStretch(1);
}

} // namespace brisklane
