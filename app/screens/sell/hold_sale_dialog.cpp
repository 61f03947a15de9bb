/*
 * Asks for a free-text note in a small fixed-width dialog. The input's Enter key and the Hold
 * button both lead to accept(), Cancel leads to reject(), and the caller reads note() afterwards.
 * The dialog itself holds no sale and checks nothing about the text.
 */
#include "screens/sell/hold_sale_dialog.h"

#include "components/text_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace brisklane {

namespace {

constexpr int holdDialogWidth = 380;

} // namespace

HoldSaleDialog::HoldSaleDialog(QWidget* parent)
    : QDialog(parent)
    , m_note(new QLineEdit) {
    setObjectName(QStringLiteral("holdSaleDialog"));
    setWindowTitle(QStringLiteral("Hold this sale"));
    setFixedWidth(holdDialogWidth);

    m_note->setObjectName(QStringLiteral("holdNoteInput"));
    m_note->setPlaceholderText(QStringLiteral("e.g. Customer at counter 2"));
    connect(m_note, &QLineEdit::returnPressed, this, &QDialog::accept);

    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("cancelButton"));
    auto* hold = new QPushButton(QStringLiteral("Hold"));
    hold->setObjectName(QStringLiteral("holdConfirmButton"));
    hold->setProperty("variant", "filled");
    // Enter is handled by the input alone, so it accepts exactly once.
    for (QPushButton* button : {cancel, hold}) {
        button->setAutoDefault(false);
        button->setCursor(Qt::PointingHandCursor);
    }
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(hold, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    buttons->addWidget(hold);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 22, 24, 20);
    layout->setSpacing(8);
    layout->addWidget(styledLabel(QStringLiteral("Hold this sale"), TextStyle::heading));
    layout->addSpacing(6);
    layout->addWidget(styledLabel(QStringLiteral("Note (optional)"), TextStyle::fieldLabel));
    layout->addWidget(m_note);
    layout->addSpacing(12);
    layout->addLayout(buttons);
    // Set last, once the layout has made the input a child of this dialog, so the cashier can type
    // as soon as the window opens.
    m_note->setFocus();
}

// Gives an empty string when nothing was typed and keeps leading and trailing spaces. It returns
// the text after a cancel too, so check the dialog's result first.
QString HoldSaleDialog::note() const {
    return m_note->text();
}

} // namespace brisklane
