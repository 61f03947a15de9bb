/*
 * Builds the create-account card and keeps its widgets in step with a form that the owner
 * supplies. Edits go into the card's working copy, m_form, and out through edited(); showForm()
 * replaces that copy and refreshes the inputs, error and create button. Creating and cancelling
 * are only signalled, so the owner does the work and calls showForm() with the outcome.
 */
#include "screens/staff/staff_form_card.h"

#include "components/bound_input.h"
#include "components/error_banner.h"
#include "components/flow_layout.h"
#include "components/input_text.h"
#include "components/labelled_field.h"
#include "components/text_style.h"
#include "screens/nav_items.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace brisklane {

namespace {

constexpr int staffFieldWidth = 210;

} // namespace

// The initialisers hand m_form to boundInput(), which works because m_form is declared before the
// inputs and so is constructed first.
StaffFormCard::StaffFormCard(QWidget* parent)
    : QFrame(parent)
    , m_name(boundInput(this, m_form, &StaffForm::name, "staffNameInput"))
    , m_email(boundInput(this, m_form, &StaffForm::email, "staffEmailInput"))
    , m_password(boundInput(this, m_form, &StaffForm::password, "staffPasswordInput"))
    , m_role(new QComboBox)
    , m_error(new ErrorBanner)
    , m_create(new QPushButton)
    , m_cancel(new QPushButton(QStringLiteral("Cancel"))) {
    setObjectName(QStringLiteral("staffFormCard"));
    setProperty("card", true);

    m_password->setEchoMode(QLineEdit::Password);
    // Each character shows as "•" (U+2022), whatever the style's own mask.
    m_password->setStyleSheet(QStringLiteral("lineedit-password-character: 8226;"));
    m_role->setObjectName(QStringLiteral("staffRoleInput"));
    // The role itself travels as item data beside its label, so showForm() can find it by value
    // and the handler never has to parse visible text.
    for (const QString& role : offeredStaffRoles())
        m_role->addItem(roleLabel(role), role);
    // activated fires for a choice by the user, not for setCurrentIndex(), so showForm() can
    // select a role without sending edited() back to the owner.
    connect(m_role, &QComboBox::activated, this, [this](int index) {
        m_form.role = m_role->itemData(index).toString();
        emit edited(m_form);
    });

    m_error->setObjectName(QStringLiteral("staffFormError"));
    m_create->setObjectName(QStringLiteral("createStaffButton"));
    m_create->setProperty("variant", "filled");
    m_cancel->setObjectName(QStringLiteral("cancelStaffButton"));
    for (QPushButton* button : {m_create, m_cancel}) {
        button->setMinimumHeight(40);
        button->setCursor(Qt::PointingHandCursor);
    }
    connect(m_create, &QPushButton::clicked, this, &StaffFormCard::createClicked);
    connect(m_cancel, &QPushButton::clicked, this, &StaffFormCard::cancelClicked);

    auto* fields = new QWidget;
    auto* flow = new FlowLayout(formFieldGap, formFieldGap, fields);
    flow->setContentsMargins(0, 0, 0, 0);
    flow->addWidget(sizedField(QStringLiteral("Name"), m_name, staffFieldWidth));
    flow->addWidget(sizedField(QStringLiteral("Email"), m_email, staffFieldWidth));
    flow->addWidget(sizedField(QStringLiteral("Password"), m_password, staffFieldWidth));
    flow->addWidget(sizedField(QStringLiteral("Role"), m_role, staffFieldWidth));

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addWidget(m_create);
    buttons->addWidget(m_cancel);
    buttons->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 18, 20, 20);
    layout->setSpacing(14);
    layout->addWidget(fields);
    layout->addWidget(m_error);
    layout->addLayout(buttons);
}

void StaffFormCard::showForm(const StaffForm& form, const std::optional<QString>& error,
                             bool creating) {
    m_form = form;
    showInputText(m_name, form.name);
    showInputText(m_email, form.email);
    showInputText(m_password, form.password);
    // A role that is not among the offered ones gives -1 from findData(), which leaves the box
    // with no selection.
    m_role->setCurrentIndex(m_role->findData(form.role));
    m_error->setMessage(error);
    m_create->setText(creating ? QStringLiteral("Creating…") : QStringLiteral("Create account"));
    // Disabled while an account is being created, so a second click cannot ask for another one;
    // Cancel stays available.
    m_create->setEnabled(!creating);
}

} // namespace brisklane
