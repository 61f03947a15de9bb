/*
 * Shows two pages in one card and lets a row of choices decide which is visible. The set-up page
 * keeps no form of its own: each change to an input goes through edited() to SetupSession, the
 * create button and Return call the session's submit, and the session's changed signal comes back
 * to showProgress(). The join page only wraps a ServiceJoinForm, which does its own work. Both
 * pages must exist before showWay() runs.
 */
#include "screens/setup/first_run_setup_screen.h"

#include "components/busy_button.h"
#include "components/centred_scroll.h"
#include "components/choice_row.h"
#include "components/error_banner.h"
#include "components/icon_label.h"
#include "components/password_toggle.h"
#include "components/section_card.h"
#include "components/text_field.h"
#include "components/text_style.h"
#include "screens/service/service_join_form.h"
#include "sessions/setup_session.h"
#include "state/app_state.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

namespace brisklane {

namespace {

constexpr int cardMaxWidth = 420;

// The value is what the session receives for the chosen profile; the label is what the list shows.
struct ProfileOption {
    const char* value;
    const char* label;
};

// The order is the order in the list, and the first entry is the one selected at the start,
// because a combo box selects its first item when it is filled from empty.
constexpr ProfileOption profiles[] = {
    {"RETAIL", "Retail / supermarket"},
    {"PHARMACY", "Pharmacy"},
    {"RESTAURANT", "Restaurant"},
    {"HOTEL", "Hotel / service apartment"},
};

/// The column of one way in: its title, its introduction, then what the way asks.
QVBoxLayout* pageColumn(QWidget* page, const QString& title, const QString& introduction) {
    auto* intro = styledLabel(introduction, TextStyle::muted);
    intro->setWordWrap(true);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    // Layout spacing is zero so that the gaps come only from addSpacing, which lets each caller
    // place different gaps between its rows.
    column->setSpacing(0);
    column->addWidget(styledLabel(title, TextStyle::title));
    column->addSpacing(8);
    column->addWidget(intro);
    column->addSpacing(24);
    return column;
}

} // namespace

// The pages start as null and are built in the body, since setUpPage() uses the session, the combo
// box, the banner and the button made in this list.
FirstRunSetupScreen::FirstRunSetupScreen(AppState& state, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
    , m_session(new SetupSession(state, this))
    , m_ways(new ChoiceRow(
          {{QStringLiteral("Set up this till"), QStringLiteral("setUpChoice")},
           {QStringLiteral("Join a shop's service"), QStringLiteral("joinServiceChoice")}}))
    , m_setUpPage(nullptr)
    , m_joinPage(nullptr)
    , m_profile(new QComboBox)
    , m_error(new ErrorBanner)
    , m_create(new BusyButton(QStringLiteral("Create store and sign in"))) {
    setObjectName(QStringLiteral("setupScreen"));
    setProperty("surfaceRole", "page");
    setAttribute(Qt::WA_StyledBackground);

    auto* welcome = new QHBoxLayout;
    welcome->setSpacing(8);
    welcome->addWidget(new IconLabel(QStringLiteral("storefront"), &AppTokens::accent, 22));
    welcome->addWidget(styledLabel(QStringLiteral("Welcome to Brisklane"), TextStyle::faint));
    welcome->addStretch(1);

    m_setUpPage = setUpPage();
    m_joinPage = joinPage();
    // The index is cast straight to Way, so the choices passed to m_ways must keep the order of
    // the enumerators: index 0 is setUp and index 1 is join.
    connect(m_ways, &ChoiceRow::chosen, this, [this](int index) { showWay(Way(index)); });

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(welcome);
    column->addSpacing(14);
    column->addWidget(m_ways);
    column->addSpacing(20);
    column->addWidget(m_setUpPage);
    column->addWidget(m_joinPage);

    auto* card = new SectionCard(content, 28);
    card->setMaximumWidth(cardMaxWidth);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(centredScroll(card, QMargins(24, 32, 24, 32)));
    // Comes last because showWay() uses both pages without testing them.
    showWay(Way::setUp);
}

// Used for the first display and for each choice. It records the way, marks its button and leaves
// one page visible; Way::join, for example, marks choice 1 and hides the set-up page.
void FirstRunSetupScreen::showWay(Way way) {
    m_way = way;
    m_ways->showChosen(static_cast<int>(way));
    // The card is as tall as the page shown.
    m_setUpPage->setVisible(way == Way::setUp);
    // The pages are hidden and not deleted, so text typed in one is still there after a look at
    // the other.
    m_joinPage->setVisible(way == Way::join);
}

// Builds the inputs, wires them to the session and only then lays them out. It must run once,
// since it places the single m_profile, m_error and m_create widgets in the page.
QWidget* FirstRunSetupScreen::setUpPage() {
    // Writes the new input through the reference it is given. The member pointers have no value
    // until their call here, so the connections further down must follow all five calls.
    const auto field = [](const QString& label, const QString& icon, const char* name,
                          QLineEdit*& input) {
        auto* f = new TextField(label, icon);
        input = f->input();
        input->setObjectName(QLatin1String(name));
        return f;
    };
    auto* businessField = field(QStringLiteral("Business name"), QStringLiteral("storefront"),
                                "businessNameInput", m_businessName);
    auto* ownerField =
        field(QStringLiteral("Your name"), QStringLiteral("person"), "ownerNameInput", m_ownerName);
    auto* emailField =
        field(QStringLiteral("Email"), QStringLiteral("at_sign"), "emailInput", m_email);
    m_email->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    auto* passwordField =
        field(QStringLiteral("Password"), QStringLiteral("lock"), "passwordInput", m_password);
    auto* confirmField = field(QStringLiteral("Confirm password"), QStringLiteral("lock"),
                               "confirmPasswordInput", m_confirm);
    new PasswordToggle(m_password, {m_password, m_confirm});
    // Return in the last field does the same as the create button.
    connect(m_confirm, &QLineEdit::returnPressed, m_session, &SetupSession::submit);
    // textEdited fires for typing but not for setText, so code that fills an input has to hand the
    // values to the session itself.
    for (QLineEdit* input : {m_businessName, m_ownerName, m_email, m_password, m_confirm})
        connect(input, &QLineEdit::textEdited, this, &FirstRunSetupScreen::edited);

    m_profile->setObjectName(QStringLiteral("profileChoice"));
    for (const ProfileOption& option : profiles)
        m_profile->addItem(QString::fromUtf8(option.label), QString::fromLatin1(option.value));
    // Connected after the list is filled, because the first addItem moves the index from -1 to 0
    // and would otherwise call edited() while the page is still being built.
    connect(m_profile, &QComboBox::currentIndexChanged, this, &FirstRunSetupScreen::edited);
    auto* profileLabel =
        styledLabel(QStringLiteral("What kind of business is this?"), TextStyle::fieldLabel);
    profileLabel->setBuddy(m_profile);
    auto* profileRow = new QHBoxLayout;
    profileRow->setSpacing(6);
    profileRow->addWidget(new IconLabel(QStringLiteral("tune"), &AppTokens::textMuted, 16));
    profileRow->addWidget(profileLabel, 1);
    auto* profileHint = styledLabel(QStringLiteral("Switches on module-specific screens and fields "
                                                   "— you can change this later."),
                                    TextStyle::faint);
    profileHint->setWordWrap(true);

    m_error->setObjectName(QStringLiteral("setupError"));
    m_create->setObjectName(QStringLiteral("createStoreButton"));
    m_create->setFixedHeight(46);
    connect(m_create, &QPushButton::clicked, m_session, &SetupSession::submit);
    // The one way back from the session to the page: whatever it reports is read again in
    // showProgress().
    connect(m_session, &SetupSession::changed, this, &FirstRunSetupScreen::showProgress);

    // On a shop's service that has no business yet, this till sets it up as its first.
    const bool own = m_state.usesOwnService();
    auto* page = new QWidget;
    QVBoxLayout* column = pageColumn(
        page,
        own ? QStringLiteral("Set up this till") : QStringLiteral("Set up the shop's service"),
        own ? QStringLiteral("This machine has no business set up yet. Create your store and your "
                             "own super admin login to get started — this only happens once.")
            : QStringLiteral("The shop's service at %1 has no business yet. Create your store and "
                             "your own super admin login to get started — this only happens once.")
                  .arg(m_state.serviceUrl()));
    column->addWidget(businessField);
    column->addSpacing(16);
    column->addLayout(profileRow);
    column->addSpacing(6);
    column->addWidget(m_profile);
    column->addSpacing(6);
    column->addWidget(profileHint);
    column->addSpacing(24);
    column->addWidget(styledLabel(QStringLiteral("Your super admin login"), TextStyle::section));
    column->addSpacing(8);
    column->addWidget(divider());
    column->addSpacing(16);
    for (QWidget* f : {static_cast<QWidget*>(ownerField), static_cast<QWidget*>(emailField),
                       static_cast<QWidget*>(passwordField)}) {
        column->addWidget(f);
        column->addSpacing(14);
    }
    // Kept out of the loop because the gap after the last input is 18 and not 14.
    column->addWidget(confirmField);
    column->addSpacing(18);
    column->addWidget(m_error);
    column->addSpacing(8);
    column->addWidget(m_create);
    return page;
}

QWidget* FirstRunSetupScreen::joinPage() {
    auto* page = new QWidget;
    QVBoxLayout* column = pageColumn(
        page, QStringLiteral("Join a shop's service"),
        QStringLiteral("Another computer keeps this shop's records. Enter the address its service "
                       "shows, and this till will sell, count stock and sign staff in there."));
    // False means the form does not ask before switching.
    column->addWidget(new ServiceJoinForm(m_state, QStringLiteral("Join"), false));
    return page;
}

// Read from the session's form and not from the combo box, so it reflects what was last handed
// over by edited().
QString FirstRunSetupScreen::businessProfile() const {
    return m_session->form().profile();
}

// Any change sends all six values, so the session does not have to merge single fields. The
// profile is the item's value and not its label: choosing "Pharmacy" sends "PHARMACY", and a
// cleared choice has no data and sends an empty string.
void FirstRunSetupScreen::edited() {
    m_session->edit({.businessName = m_businessName->text(),
                     .businessProfile = m_profile->currentData().toString(),
                     .ownerName = m_ownerName->text(),
                     .email = m_email->text(),
                     .password = m_password->text(),
                     .confirmation = m_confirm->text()});
}

// Sets the message and the busy state together on each change, so a new attempt and its failure
// both show without separate signals.
void FirstRunSetupScreen::showProgress() {
    m_error->setMessage(m_session->error());
    m_create->setBusy(m_session->isCreating());
}

} // namespace brisklane
