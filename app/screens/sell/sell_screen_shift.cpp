// The sell screen's part in the till's shift: the header's buttons open the dialogs that edit
// the shift session's forms.

#include "components/await_dialog.h"
#include "models/business_settings.h"
#include "screens/sell/cash_movement_dialog.h"
#include "screens/sell/close_shift_dialog.h"
#include "screens/sell/open_shift_dialog.h"
#include "screens/sell/sell_screen.h"
#include "state/app_state.h"

namespace brisklane {

void SellScreen::openShift() {
    showShiftDialog(new OpenShiftDialog(m_shift, this));
}

void SellScreen::moveShiftCash() {
    if (m_shift.shift())
        showShiftDialog(new CashMovementDialog(m_shift, this));
}

void SellScreen::closeShift() {
    if (m_shift.shift())
        showShiftDialog(new CloseShiftDialog(m_shift, currencySymbolOf(m_state.settings()), this));
}

QCoro::Task<> SellScreen::showShiftDialog(QDialog* dialog) {
    const QPointer guarded{dialog};
    co_await awaitDialog(dialog);
    if (guarded)
        guarded->deleteLater();
}

} // namespace brisklane
