#include "screens/login/login_screen.h"

#include "components/branding_panel.h"
#include "components/busy_button.h"
#include "components/centred_scroll.h"
#include "components/error_banner.h"
#include "components/icon_label.h"
#include "components/logo.h"
#include "components/password_toggle.h"
#include "components/powered_by_footer.h"
#include "components/text_field.h"
#include "components/text_style.h"
#include "sessions/sign_in_session.h"
#include "state/app_state.h"
#include "theme/app_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

namespace brisklane {

namespace {

constexpr int formMaxWidth = 380;
constexpr int narrowLogoSize = 48;

} // namespace

LoginScreen::LoginScreen(AppState& state, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
    , m_session(new SignInSession(state, this))
    , m_brand(new BrandingPanel(tokensOf().accent))
    , m_narrowLogo(new QLabel)
    , m_title(styledLabel(QString(), TextStyle::display))
    , m_error(new ErrorBanner)
    , m_signIn(new BusyButton(QStringLiteral("Sign in"))) {
    setObjectName(QStringLiteral("loginScreen"));
    setProperty("surfaceRole", "page");
    setAttribute(Qt::WA_StyledBackground);

    auto* emailField = new TextField(QStringLiteral("Staff email"), QStringLiteral("person"));
    m_email = emailField->input();
    m_email->setObjectName(QStringLiteral("emailInput"));
    m_email->setInputMethodHints(Qt::ImhEmailCharactersOnly);

    auto* passwordField = new TextField(QStringLiteral("Password"), QStringLiteral("lock"));
    m_password = passwordField->input();
    m_password->setObjectName(QStringLiteral("passwordInput"));
    new PasswordToggle(m_password, {m_password});
    connect(m_password, &QLineEdit::returnPressed, m_session, &SignInSession::submit);
    for (QLineEdit* input : {m_email, m_password})
        connect(input, &QLineEdit::textEdited, this, &LoginScreen::edited);

    m_error->setObjectName(QStringLiteral("loginError"));
    m_signIn->setObjectName(QStringLiteral("signInButton"));
    m_signIn->setFixedHeight(46);
    connect(m_signIn, &QPushButton::clicked, m_session, &SignInSession::submit);

    m_title->setObjectName(QStringLiteral("loginTitle"));
    m_title->setWordWrap(true);
    m_narrowLogo->setFixedSize(narrowLogoSize, narrowLogoSize);

    auto* secure = new QHBoxLayout;
    secure->setSpacing(6);
    secure->addWidget(new IconLabel(QStringLiteral("shield"), &AppTokens::textFaint, 16));
    secure->addWidget(styledLabel(QStringLiteral("Secure staff access"), TextStyle::faint));
    secure->addStretch(1);

    auto* intro =
        styledLabel(QStringLiteral("Every sign-in and sale is logged against your staff ID."),
                    TextStyle::muted);
    intro->setWordWrap(true);

    auto* form = new QWidget;
    form->setMaximumWidth(formMaxWidth);
    auto* formLayout = new QVBoxLayout(form);
    formLayout->setContentsMargins(0, 0, 0, 0);
    formLayout->setSpacing(0);
    formLayout->addWidget(m_narrowLogo, 0, Qt::AlignHCenter);
    formLayout->addSpacing(20);
    formLayout->addLayout(secure);
    formLayout->addSpacing(10);
    formLayout->addWidget(m_title);
    formLayout->addSpacing(8);
    formLayout->addWidget(intro);
    formLayout->addSpacing(28);
    formLayout->addWidget(emailField);
    formLayout->addSpacing(16);
    formLayout->addWidget(passwordField);
    formLayout->addSpacing(16);
    formLayout->addWidget(m_error);
    formLayout->addSpacing(8);
    formLayout->addWidget(m_signIn);

    auto* formSide = new QWidget;
    auto* sideLayout = new QVBoxLayout(formSide);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    sideLayout->addWidget(centredScroll(form, QMargins(32, 32, 32, 32)));

    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    row->addWidget(m_brand, 5);
    row->addWidget(formSide, 4);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(row, 1);
    layout->addWidget(new PoweredByFooter);

    showState();
    applyLayout();
    connect(&m_state, &AppState::changed, this, &LoginScreen::showState);
    connect(m_session, &SignInSession::changed, this, &LoginScreen::showProgress);
}

bool LoginScreen::isWideLayout() const {
    return width() >= wideLayoutWidth;
}

void LoginScreen::showState() {
    const auto& settings = m_state.settings();
    const QString name = settings ? settings->softwareName : QStringLiteral("Brisklane");
    const QImage logo = logoOrAppIcon(settings ? settings->logoUrl : std::nullopt);
    m_title->setText(QStringLiteral("Sign in to ") + name);
    m_brand->setContent(name, logo, tokensOf().accent);
    m_narrowLogo->setPixmap(
        roundedCover(logo, QSize(narrowLogoSize, narrowLogoSize), 12, devicePixelRatioF()));
}

void LoginScreen::applyLayout() {
    const bool wide = isWideLayout();
    m_brand->setVisible(wide);
    m_narrowLogo->setVisible(!wide);
}

void LoginScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    applyLayout();
}

void LoginScreen::edited() {
    m_session->edit({.email = m_email->text(), .password = m_password->text()});
}

void LoginScreen::showProgress() {
    m_error->setMessage(m_session->error());
    m_signIn->setBusy(m_session->isSigningIn());
}

} // namespace brisklane
