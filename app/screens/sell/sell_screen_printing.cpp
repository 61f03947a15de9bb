// The sell screen's part in setting up a receipt printer: the session offers the printers the
// operating system knows, the cashier picks one here, or hears of the one set up without asking.

#include "components/await_dialog.h"
#include "components/transient_message.h"
#include "screens/sell/printer_setup_dialog.h"
#include "screens/sell/sell_screen.h"

namespace brisklane {

void SellScreen::announcePrinter(const QString& displayName) {
    if (isVisible())
        TransientMessage::show(this, QStringLiteral("Printer detected and set up automatically: ") +
                                         displayName);
}

QCoro::Task<> SellScreen::offerPrinterSetup(std::vector<SystemPrinter> found) {
    const QPointer self{this};
    // The offer waits for the receipt on screen: opening over it would close it unseen.
    co_await awaitClosed(m_receiptDialog.data());
    if (!self)
        co_return;
    const QPointer dialog = new PrinterSetupDialog(found, this);
    const int result = co_await awaitDialog(dialog.data());
    if (!self || !dialog)
        co_return;
    dialog->deleteLater();
    if (result == QDialog::Accepted && dialog->chosen())
        m_session.setUpPrinter(*dialog->chosen());
}

} // namespace brisklane
