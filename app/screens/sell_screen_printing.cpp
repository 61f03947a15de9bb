// What the sell screen does with a receipt once a sale is recorded: print it on the default USB
// printer, or offer a super admin without any printer one that the operating system knows.

#include "api/api_client.h"
#include "components/await_dialog.h"
#include "components/transient_message.h"
#include "screens/sell/printer_setup_dialog.h"
#include "screens/sell_screen.h"
#include "services/receipt_printer.h"
#include "services/system_printers.h"
#include "state/app_state.h"

namespace brisklane {

namespace {

Json usbPrinterBody(const SystemPrinter& printer) {
    return Json{{"name", printer.displayName.toStdString()},
                {"type", "USB"},
                {"address", printer.identifier.toStdString()},
                {"isDefault", true}};
}

} // namespace

std::optional<PrinterConfig> SellScreen::defaultPrinter() const {
    for (const PrinterConfig& printer : m_printers)
        if (printer.isDefault)
            return printer;
    return std::nullopt;
}

QCoro::Task<> SellScreen::printReceiptIfPossible(Json receipt) {
    const std::optional<PrinterConfig> printer = defaultPrinter();
    if (printer && printer->type == QLatin1String("USB") &&
        !printer->address.value_or("").isEmpty()) {
        // The name, not the address, picks the spooler queue. The cashier is never told
        // about the print: its outcome is in print.log.
        try {
            co_await printReceiptDirect(printer->name, std::move(receipt));
        } catch (...) {
        }
        co_return;
    }
    const auto& user = m_state.user();
    if (!printer && !m_printerPromptShown && user && user->isSuperAdmin()) {
        m_printerPromptShown = true;
        co_await promptPrinterSetup();
    }
}

QCoro::Task<> SellScreen::promptPrinterSetup() {
    const QPointer self{this};
    std::vector<SystemPrinter> found;
    try {
        found = co_await listSystemPrinters();
    } catch (...) {
        co_return;
    }
    if (!self)
        co_return;
    if (found.size() == 1) {
        co_await setUpPrinter(found.front(), true);
        co_return;
    }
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
        setUpPrinter(*dialog->chosen(), false);
}

QCoro::Task<> SellScreen::setUpPrinter(SystemPrinter printer, bool announce) {
    const QPointer self{this};
    try {
        co_await m_state.api()->createPrinter(usbPrinterBody(printer));
        if (!self)
            co_return;
        co_await loadLists();
        if (self && announce && isVisible())
            TransientMessage::show(this,
                                   QStringLiteral("Printer detected and set up automatically: ") +
                                       printer.displayName);
    } catch (...) {
        // Set-up is an offer: when it fails the till sells on without a printer.
    }
}

} // namespace brisklane
