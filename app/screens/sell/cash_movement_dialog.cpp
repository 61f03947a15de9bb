/*
 * Builds the form with which a cashier records cash put into or taken out of the drawer. The
 * constructor has the session start a movement, then ties the type box, the amount and the reason
 * to the session's form, so an edit replaces the open form with a changed copy. Saving calls
 * moveCash(), and the dialog accepts itself once the form reports that it has closed while the
 * dialog is visible. The connections keep references to the session and its form, so both must
 * outlive the dialog.
 */
#include "screens/sell/cash_movement_dialog.h"

#include "common/wire_texts.h"
#include "components/labelled_field.h"
#include "screens/sell/form_dialog.h"
#include "sessions/shift_session.h"

#include <QComboBox>

namespace brisklane {

namespace {

constexpr int movementFieldWidth = 260;

} // namespace

CashMovementDialog::CashMovementDialog(ShiftSession& session, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("cashMovementDialog"));
    setWindowTitle(QStringLiteral("Cash in / out"));
    session.startCashMovement();
    auto& form = session.cashForm();
    auto* card = new FormCard(
        {QStringLiteral("Cash in / out"), QStringLiteral("Record"), QStringLiteral("Recording…")},
        {"cashMovementCard", "cashMovementError", "confirmCashMovementButton",
         "cancelCashMovementButton"});

    auto* type = new QComboBox;
    type->setObjectName(QStringLiteral("movementTypeChoice"));
    type->addItem(QStringLiteral("Cash out (paid out of the drawer)"),
                  QString::fromLatin1(wire::cashMovements::out));
    type->addItem(QStringLiteral("Cash in (put into the drawer)"),
                  QString::fromLatin1(wire::cashMovements::in));
    // activated fires only for a choice made by the user, so the entry shown at first, cash out,
    // is not written to the form until the cashier picks something. With no form open the choice
    // is dropped.
    connect(type, &QComboBox::activated, this, [&form, type](int index) {
        if (!form.form())
            return;
        CashMovementForm next = *form.form();
        next.type = type->itemData(index).toString();
        form.edit(std::move(next));
    });
    QLineEdit* amount = formInput(this, form, &CashMovementForm::amount, "movementAmountInput");
    amount->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    QLineEdit* reason = formInput(this, form, &CashMovementForm::reason, "movementReasonInput");
    reason->setPlaceholderText(QStringLiteral("e.g. Change from the bank"));

    auto* fields = new QWidget;
    auto* column = new QVBoxLayout(fields);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(formFieldGap);
    column->addWidget(sizedField(QStringLiteral("Cash"), type, movementFieldWidth));
    column->addWidget(sizedField(QStringLiteral("Amount"), amount, movementFieldWidth));
    column->addWidget(sizedField(QStringLiteral("Reason"), reason, movementFieldWidth));
    card->addFields(fields);
    bindFormDialog(this, card, form, [&session] { session.moveCash(); });
    amount->setFocus();
}

} // namespace brisklane
