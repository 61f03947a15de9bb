/*
 * Manages receipt printers: the records kept by the service, a scan of this computer's printers,
 * and test prints. Listing, creating, changing and removing records go through RecordListSession,
 * which loads the list again after a success. The scan and the test print are separate coroutines
 * that store their result in members and announce it with the same changed() signal. A detected
 * printer reaches the service only by way of the form, once that is saved.
 */
#include "sessions/printers_session.h"

#include "api/api_client.h"
#include "api/error_text.h"
#include "services/receipt_printer.h"
#include "services/test_receipt.h"
#include "state/app_state.h"

namespace brisklane {

PrintersSession::PrintersSession(AppState& state, QObject* parent)
    : RecordListSession([&state] { return state.api()->listPrinters(); }, "printers",
                        [&state](const PrinterForm& form) -> QCoro::Task<> {
                            co_await state.api()->createPrinter(form.createBody());
                        },
                        parent)
    , m_state(state) {}

void PrintersSession::addPrinter() {
    form().open();
    form().clearError();
    detectPrinters();
}

void PrintersSession::detectPrinters() {
    // The flag is set before scan() first waits, so a second call during a scan is dropped rather
    // than queued.
    if (!m_scanning)
        scan();
}

QCoro::Task<> PrintersSession::scan() {
    const QPointer self{this};
    m_scanning = true;
    m_scanMessage.reset();
    emit changed();
    std::optional<std::vector<SystemPrinter>> found;
    std::optional<QString> failure;
    try {
        found = co_await listSystemPrinters();
    } catch (const std::exception& error) {
        failure = QStringLiteral("Could not scan for printers: ") + errorText(error);
    }
    if (!self)
        co_return;
    // An empty result replaces the earlier printers and explains itself in the message, while a
    // failed scan keeps the printers found before.
    if (found) {
        m_detected = std::move(*found);
        if (m_detected.empty())
            m_scanMessage = QStringLiteral(
                "No printers detected on this PC. Make sure the Xprinter (or other USB printer) "
                "is powered on, connected, and its driver is installed as a system printer.");
    }
    if (failure)
        m_scanMessage = failure;
    m_scanning = false;
    emit changed();
}

void PrintersSession::pickDetected(const SystemPrinter& printer) {
    if (!form().isOpen())
        return;
    // Working on a copy of the whole form keeps the fields that are not set here as the user left
    // them.
    PrinterForm picked = *form().form();
    picked.type = PrinterType::usb;
    picked.name = printer.displayName;
    picked.address = printer.identifier;
    form().edit(std::move(picked));
}

void PrintersSession::setDefault(const PrinterConfig& printer) {
    // The id is copied because the list load that follows replaces the records, and the argument
    // may be one of them.
    change([&state = m_state, id = printer.id]() -> QCoro::Task<> {
        Json body = Json::object();
        body["isDefault"] = true;
        co_await state.api()->updatePrinter(id, std::move(body));
    });
}

void PrintersSession::remove(const PrinterConfig& printer) {
    change([&state = m_state, id = printer.id]() -> QCoro::Task<> {
        co_await state.api()->deletePrinter(id);
    });
}

void PrintersSession::test(const PrinterConfig& printer) {
    testPrint(printer);
}

// The printer is taken by value: its name is needed again after the wait, when the caller's record
// may be gone.
QCoro::Task<> PrintersSession::testPrint(PrinterConfig printer) {
    const QPointer self{this};
    m_testMessage = QStringLiteral("Testing ") + printer.name + QStringLiteral("…");
    emit changed();
    QString outcome;
    try {
        // The service is given only the id of a network printer; other types are addressed by name
        // through the local system, with the receipt built here from the current settings and
        // user.
        if (printer.type == PrinterType::network) {
            co_await m_state.api()->testPrinter(printer.id);
            outcome = QStringLiteral("test print sent.");
        } else {
            const bool accepted = co_await printReceiptDirect(
                printer.name,
                testReceipt(m_state.settings(), m_state.user(), std::chrono::system_clock::now()));
            // A refused job comes back as false and not as an exception, so it needs its own text.
            outcome = accepted ? QStringLiteral("test print sent.")
                               : QStringLiteral("printer did not accept the job — check it is on "
                                                "and connected.");
        }
    } catch (const std::exception& error) {
        outcome = errorText(error);
    }
    if (!self)
        co_return;
    // The printer's name leads the message, so the outcome can be matched to its printer when
    // several are tested.
    m_testMessage = printer.name + QStringLiteral(": ") + outcome;
    emit changed();
}

} // namespace brisklane
