/*
 * Explains why the till has no service and offers the ways on. Which buttons exist is settled
 * once, in the constructor, from the state at that moment: the certificate button needs an
 * unchecked certificate, and the own-service button and the service card need a super admin.
 * Trying again only emits a signal for the owner of the screen to act on, while the other two
 * buttons run coroutines that change the service through AppState.
 */
#include "screens/service/service_unreachable_screen.h"

#include "components/centred_scroll.h"
#include "components/confirm_dialog.h"
#include "components/icon_label.h"
#include "components/section_card.h"
#include "components/text_style.h"
#include "screens/service/join_questions.h"
#include "screens/service/service_card.h"
#include "state/app_state.h"
#include "state/service_choice.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace brisklane {

namespace {

constexpr int kUnreachableCardWidth = 460;

} // namespace

ServiceUnreachableScreen::ServiceUnreachableScreen(AppState& state, QWidget* parent)
    : QWidget(parent)
    , m_state(state) {
    setObjectName(QStringLiteral("serviceUnreachableScreen"));
    setProperty("surfaceRole", "page");
    // A QWidget subclass does not paint its style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    // With no last user known the till is treated as having no super admin, so the page offers
    // neither the switch to this computer nor the service card.
    const auto& lastUser = state.lastSignedInUser();
    const bool superAdmin = lastUser && lastUser->isSuperAdmin();

    auto* heading = new QHBoxLayout;
    heading->setSpacing(10);
    heading->addWidget(new IconLabel(QStringLiteral("warning"), &AppTokens::warning, 22));
    heading->addWidget(
        styledLabel(QStringLiteral("This till cannot reach its service"), TextStyle::title), 1);
    // The label stays empty when the state holds no problem text; checkCertificate() later writes
    // its own problem into the same label.
    m_problem = styledLabel(state.serviceProblem().value_or(QString()), TextStyle::muted);
    m_problem->setObjectName(QStringLiteral("serviceProblem"));
    m_problem->setWordWrap(true);
    m_problem->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* retry = new QPushButton(QStringLiteral("Try again"));
    retry->setObjectName(QStringLiteral("tryAgainButton"));
    retry->setProperty("variant", "filled");
    retry->setMinimumHeight(40);
    retry->setCursor(Qt::PointingHandCursor);
    connect(retry, &QPushButton::clicked, this, &ServiceUnreachableScreen::retryRequested);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addWidget(retry);
    // checkCertificate() uses m_check without testing it, which holds because this button is its
    // only caller. The same goes for m_own and useOwnService() below.
    if (state.serviceCertificateUnchecked()) {
        m_check = new QPushButton(QStringLiteral("Check this service's certificate"));
        m_check->setObjectName(QStringLiteral("checkCertificateButton"));
        m_check->setMinimumHeight(40);
        m_check->setCursor(Qt::PointingHandCursor);
        connect(m_check, &QPushButton::clicked, this, [this] { checkCertificate(); });
        buttons->addWidget(m_check);
    }
    if (superAdmin) {
        m_own = new QPushButton(QStringLiteral("Use this computer instead"));
        m_own->setObjectName(QStringLiteral("useThisComputerButton"));
        m_own->setMinimumHeight(40);
        m_own->setCursor(Qt::PointingHandCursor);
        connect(m_own, &QPushButton::clicked, this, [this] { useOwnService(); });
        buttons->addWidget(m_own);
    }
    buttons->addStretch(1);

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    column->addLayout(heading);
    column->addWidget(m_problem);
    column->addLayout(buttons);
    auto* card = new SectionCard(content, 28);
    card->setMaximumWidth(kUnreachableCardWidth);

    auto* page = new QWidget;
    auto* pageColumn = new QVBoxLayout(page);
    pageColumn->setContentsMargins(0, 0, 0, 0);
    pageColumn->setSpacing(20);
    pageColumn->addWidget(card, 0, Qt::AlignHCenter);
    // The one way past a certificate the till does not take: the super admin's card.
    if (superAdmin)
        pageColumn->addWidget(new ServiceCard(state), 0, Qt::AlignHCenter);
    // The same limit as the card, so the page is no wider than what it centres.
    page->setMaximumWidth(kUnreachableCardWidth);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(centredScroll(page, QMargins(24, 32, 24, 32)));
}

// Asks first, then switches. The question is awaited before self is tested, so the test covers a
// screen destroyed while the dialog was open. Nothing touches the screen after the switch, so it
// needs no second test there.
QCoro::Task<> ServiceUnreachableScreen::useOwnService() {
    const QPointer self{this};
    if (!co_await confirmAction(this, QStringLiteral("Use this computer instead?"),
                                QStringLiteral("This till will keep its records on this "
                                               "computer's own service until it is pointed at the "
                                               "shop's service again."),
                                QStringLiteral("Cancel"), QStringLiteral("Use this computer")) ||
        !self)
        co_return;
    m_own->setEnabled(false);
    co_await m_state.switchService(ownServiceUrl(), std::nullopt);
}

// Joins the service the till was pointed at, by its fingerprint, as the setup page would.
QCoro::Task<> ServiceUnreachableScreen::checkCertificate() {
    const QPointer self{this};
    // Disabled for the whole check so that a second click cannot start another join alongside it.
    m_check->setEnabled(false);
    // Named, not a temporary in the awaited call: GCC 12 destroys such temporaries twice.
    JoinQuestions questions = joinQuestions(this, false);
    const JoinResult result =
        co_await joinService(m_state, m_state.serviceUrl(), std::move(questions));
    // After a successful join the button stays disabled; only a check that did not join gives it
    // back.
    if (!self || result.joined)
        co_return;
    // An empty problem leaves the earlier explanation on the page instead of blanking it.
    if (!result.problem.isEmpty())
        m_problem->setText(result.problem);
    m_check->setEnabled(true);
}

} // namespace brisklane
