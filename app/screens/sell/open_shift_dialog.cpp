/*
 * Asks for the cash the drawer starts with and opens the shift through the session. The
 * constructor starts the opening first, then binds the one input to the session's form. Saving
 * calls open(), and the dialog accepts itself when the form closes while the dialog is visible;
 * dismissing the dialog closes the form instead.
 */
#include "screens/sell/open_shift_dialog.h"

#include "components/labelled_field.h"
#include "screens/sell/form_dialog.h"
#include "sessions/shift_session.h"

namespace brisklane {

OpenShiftDialog::OpenShiftDialog(ShiftSession& session, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("openShiftDialog"));
    setWindowTitle(QStringLiteral("Open shift"));
    session.startOpening();
    auto& form = session.openForm();
    auto* card = new FormCard(
        {QStringLiteral("Open shift"), QStringLiteral("Open shift"), QStringLiteral("Opening…")},
        {"openShiftCard", "openShiftError", "confirmOpenShiftButton", "cancelOpenShiftButton"});
    QLineEdit* openingFloat = formInput(this, form, &OpenShiftForm::openingFloat, "floatInput");
    openingFloat->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // The placeholder is only a hint: an untouched field writes nothing to the form.
    openingFloat->setPlaceholderText(QStringLiteral("0.00"));
    card->addFields(sizedField(QStringLiteral("Float in the drawer"), openingFloat, 260));
    bindFormDialog(this, card, form, [&session] { session.open(); });
    openingFloat->setFocus();
}

} // namespace brisklane
