/*
 * Asks for the name of a new category in a small dialog. Enter in the input and the "Add" button
 * both end in accept(), "Cancel" in reject(). The dialog stores nothing itself: the caller waits
 * for the result and then reads name() while the dialog still exists.
 */
#include "screens/products/category_dialog.h"

#include "components/labelled_field.h"
#include "components/text_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace brisklane {

namespace {

constexpr int categoryDialogWidth = 380;

} // namespace

CategoryDialog::CategoryDialog(QWidget* parent)
    : QDialog(parent)
    , m_name(new QLineEdit) {
    setObjectName(QStringLiteral("categoryDialog"));
    setWindowTitle(QStringLiteral("New category"));
    setFixedWidth(categoryDialogWidth);

    m_name->setObjectName(QStringLiteral("categoryNameInput"));
    connect(m_name, &QLineEdit::returnPressed, this, &QDialog::accept);

    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("cancelCategoryButton"));
    auto* add = new QPushButton(QStringLiteral("Add"));
    add->setObjectName(QStringLiteral("addCategoryConfirmButton"));
    add->setProperty("variant", "filled");
    // Enter is handled by the input alone, so it accepts exactly once.
    for (QPushButton* button : {cancel, add}) {
        // In a QDialog push buttons are auto-default, so Enter in the input would also click one
        // of them.
        button->setAutoDefault(false);
        button->setCursor(Qt::PointingHandCursor);
    }
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(add, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    buttons->addWidget(add);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 22, 24, 20);
    layout->setSpacing(14);
    layout->addWidget(styledLabel(QStringLiteral("New category"), TextStyle::heading));
    layout->addWidget(new LabelledField(QStringLiteral("Category name"), m_name));
    layout->addSpacing(4);
    layout->addLayout(buttons);
    // Lets the user type straight away, without clicking the input first.
    m_name->setFocus();
}

// Empty when nothing or only spaces were typed; accepting does not check for that, so the caller
// has to.
QString CategoryDialog::name() const {
    return m_name->text().trimmed();
}

} // namespace brisklane
