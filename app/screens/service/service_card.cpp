/*
 * Shows which service keeps this till's records and offers the ways to change it. The constructor
 * reads the state once and adds only the controls that fit: going back to the computer's own
 * service, checking a pinned certificate again, or joining another service through a form. The two
 * buttons start coroutines that disable their button, wait for the app state to do the work and
 * enable it again if the card still exists.
 */
#include "screens/service/service_card.h"

#include "api/error_text.h"
#include "api/service_trust.h"
#include "components/confirm_dialog.h"
#include "components/error_banner.h"
#include "components/text_style.h"
#include "screens/service/join_questions.h"
#include "screens/service/service_join_form.h"
#include "state/app_state.h"
#include "state/service_choice.h"
#include "state/service_join.h"

#include <QFontDatabase>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace brisklane {

namespace {

QPushButton* cardButton(const QString& text, const char* name) {
    auto* button = new QPushButton(text);
    button->setObjectName(QLatin1String(name));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// Who may set a service's new certificate: the one account that no other can hold.
bool signedInAsSuperAdmin(const AppState& state) {
    // Falls back to whoever signed in last, so the certificate can be checked again while nobody
    // is signed in.
    const auto& user = state.user() ? state.user() : state.lastSignedInUser();
    return user && user->isSuperAdmin();
}

} // namespace

ServiceCard::ServiceCard(AppState& state, QWidget* parent)
    : SettingsCard(QStringLiteral("This till's service"), QStringLiteral("serviceCard"), parent)
    , m_state(state)
    , m_error(new ErrorBanner) {
    const QString url = state.serviceUrl();
    const bool own = state.usesOwnService();
    auto* where = styledLabel(
        own ? QStringLiteral("This computer's own service keeps this till's records.")
            : QStringLiteral("The shop's service at %1 keeps this till's records.").arg(url),
        TextStyle::muted);
    where->setObjectName(QStringLiteral("serviceWhere"));
    where->setWordWrap(true);
    addWidget(where);

    const auto pinned = state.pinnedCertificateFor(url);
    // The fingerprint appears only for another computer's service that has a pinned certificate;
    // the check button further down needs a super admin as well.
    if (!own && pinned) {
        auto* fingerprint = hintLabel(QStringLiteral("Its certificate's fingerprint: %1")
                                          .arg(certificateFingerprint(*pinned)));
        fingerprint->setObjectName(QStringLiteral("serviceFingerprint"));
        fingerprint->setTextInteractionFlags(Qt::TextSelectableByMouse);
        addWidget(fingerprint);
    }
    m_error->setObjectName(QStringLiteral("serviceCardError"));
    addWidget(m_error);
    if (!own) {
        // Created only in this case. useOwnService() uses m_own without a null check, which holds
        // because this button's click is what starts it.
        m_own =
            cardButton(QStringLiteral("Use this computer's own service"), "useOwnServiceButton");
        connect(m_own, &QPushButton::clicked, this, [this] { useOwnService(); });
        addWidget(m_own);
    }
    if (!own && pinned && signedInAsSuperAdmin(state)) {
        m_checkAgain = cardButton(QStringLiteral("Check the certificate again"),
                                  "checkCertificateAgainButton");
        connect(m_checkAgain, &QPushButton::clicked, this, [this] { checkCertificateAgain(); });
        addWidget(m_checkAgain);
    }
    addWidget(divider());
    addLine(QStringLiteral("Another shop's service:"));
    addWidget(new ServiceJoinForm(state, QStringLiteral("Use that service"), true));
}

QCoro::Task<> ServiceCard::useOwnService() {
    const QPointer self{this};
    // The card may be destroyed while the question is open, so a yes counts only if the card is
    // still there.
    if (!co_await confirmAction(this, QStringLiteral("Switch this till's service?"),
                                QStringLiteral("This till will sign out and keep its records on "
                                               "this computer's own service."),
                                QStringLiteral("Cancel"), QStringLiteral("Switch")) ||
        !self)
        co_return;
    // Stays disabled during the switch, so a second click cannot start another.
    m_own->setEnabled(false);
    co_await m_state.switchService(ownServiceUrl(), std::nullopt);
    if (self)
        m_own->setEnabled(true);
}

// Joins the service already in use once more, which puts its certificate's fingerprint before the
// person again.
QCoro::Task<> ServiceCard::checkCertificateAgain() {
    const QPointer self{this};
    m_error->clear();
    m_checkAgain->setEnabled(false);
    try {
        // Named, not a temporary in the awaited call: GCC 12 destroys such temporaries twice.
        JoinQuestions questions = joinQuestions(this, true);
        const JoinResult result =
            co_await joinService(m_state, m_state.serviceUrl(), std::move(questions), true);
        // A join that ended without a problem text shows nothing here; only a stated problem
        // reaches the banner.
        if (self && !result.joined && !result.problem.isEmpty())
            m_error->setMessage(result.problem);
    } catch (const std::exception& error) {
        if (self)
            m_error->setMessage(errorText(error));
    }
    if (self)
        m_checkAgain->setEnabled(true);
}

} // namespace brisklane
