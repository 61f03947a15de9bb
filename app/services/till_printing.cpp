/*
 * Decides whether this till drives a printer itself, and turns the lp spooler's outcome for a
 * finished job into a ReceiptPrint.
 */
#include "services/till_printing.h"

#include "common/wire_texts.h"
#include "services/receipt_printer.h"

namespace brisklane {

bool printsFromThisTill(const PrinterConfig& printer) {
    // A missing address counts as an empty one, and either rules the printer out.
    return printer.type == QLatin1String(wire::printerTypes::usb) &&
           !printer.address.value_or(QString()).isEmpty();
}

QCoro::Task<ReceiptPrint> printFromThisTill(PrinterConfig printer, QByteArray job) {
    // The name, not the address, picks the spooler queue.
    const SpoolOutcome spooled = co_await spoolViaLp(std::move(job), printer.name);
    co_return spooled.accepted ? ReceiptPrint{ReceiptPrint::Stage::printed}
                               : ReceiptPrint{ReceiptPrint::Stage::notPrinted, spooled.logged};
}

} // namespace brisklane
