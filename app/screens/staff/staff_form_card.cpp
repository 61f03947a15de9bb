/*
 * Collects the details of a new staff account and passes them on without creating the account
 * itself. The inputs work on m_form, and edited carries the whole form rather than the one changed
 * field. showForm is the way back: it replaces m_form and then rewrites the inputs, the role, the
 * error and the progress state from what it was given.
 */
#include "screens/staff/staff_form_card.h"

#include "components/bound_input.h"
#include "components/flow_layout.h"
#include "components/input_text.h"
#include "components/labelled_field.h"
#include "screens/shell/nav_items.h"

#include <QComboBox>
#include <QLineEdit>

namespace brisklane {

namespace {

constexpr int staffFieldWidth = 210;

} // namespace

// The screen's header names the card: it has no title of its own.
StaffFormCard::StaffFormCard(QWidget* parent)
    : FormCard({QString(), QStringLiteral("Create account"), QStringLiteral("Creating…")},
               {"staffFormCard", "staffFormError", "createStaffButton", "cancelStaffButton"},
               parent)
    , m_name(boundInput(this, m_form, &StaffForm::name, "staffNameInput"))
    , m_email(boundInput(this, m_form, &StaffForm::email, "staffEmailInput"))
    , m_password(boundInput(this, m_form, &StaffForm::password, "staffPasswordInput"))
    , m_role(new QComboBox) {
    m_password->setEchoMode(QLineEdit::Password);
    // Each character shows as "•" (U+2022), whatever the style's own mask.
    m_password->setStyleSheet(QStringLiteral("lineedit-password-character: 8226;"));
    m_role->setObjectName(QStringLiteral("staffRoleInput"));
    // The combo shows the readable label and carries the raw role as item data; the raw role is
    // what goes into the form.
    for (const QString& role : offeredStaffRoles())
        m_role->addItem(roleLabel(role), role);
    // activated fires only for a user's choice, so the setCurrentIndex call in showForm does not
    // come back as an edit.
    connect(m_role, &QComboBox::activated, this, [this](int index) {
        m_form.role = m_role->itemData(index).toString();
        emit edited(m_form);
    });

    auto* fields = new QWidget;
    auto* flow = new FlowLayout(formFieldGap, formFieldGap, fields);
    flow->setContentsMargins(0, 0, 0, 0);
    flow->addWidget(sizedField(QStringLiteral("Name"), m_name, staffFieldWidth));
    flow->addWidget(sizedField(QStringLiteral("Email"), m_email, staffFieldWidth));
    flow->addWidget(sizedField(QStringLiteral("Password"), m_password, staffFieldWidth));
    flow->addWidget(sizedField(QStringLiteral("Role"), m_role, staffFieldWidth));

    addFields(fields);
}

void StaffFormCard::showForm(const StaffForm& form, const std::optional<QString>& error,
                             bool creating) {
    m_form = form;
    showInputText(m_name, form.name);
    showInputText(m_email, form.email);
    showInputText(m_password, form.password);
    // findData gives -1 for a role that is not offered, which leaves the combo with nothing
    // selected.
    m_role->setCurrentIndex(m_role->findData(form.role));
    showProgress(error, creating);
}

} // namespace brisklane
