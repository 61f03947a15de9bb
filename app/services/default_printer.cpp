/*
 * Decides from the service's printer list who prints a job, this till, the service or nobody, and
 * reports that as a ReceiptPrint stage. The job is built before anything is spooled, and failures
 * up to that point become a result with a reason.
 */
#include "services/default_printer.h"

#include "api/api_client.h"
#include "api/error_text.h"
#include "common/wire_texts.h"
#include "models/printer_config.h"
#include "models/record_list.h"
#include "services/till_printing.h"

namespace brisklane {

namespace {

QCoro::Task<std::optional<PrinterConfig>> defaultPrinterOf(ApiClient* api) {
    const Json answer = co_await api->listPrinters();
    co_return defaultPrinterIn(recordsFrom<PrinterConfig>(answer, "printers"));
}

} // namespace

QCoro::Task<ReceiptPrint> printOnDefaultPrinter(ApiClient* api,
                                                std::function<std::string()> build) {
    std::optional<PrinterConfig> printer;
    QByteArray job;
    try {
        printer = co_await defaultPrinterOf(api);
        // Built inside the try, so that an exception from build ends as notPrinted with its text.
        if (printer && printsFromThisTill(*printer))
            job = QByteArray::fromStdString(build());
    } catch (const std::exception& error) {
        co_return ReceiptPrint{ReceiptPrint::Stage::notPrinted, errorText(error)};
    }
    // Every branch below dereferences the printer, so this check has to come first.
    if (!printer)
        co_return ReceiptPrint{ReceiptPrint::Stage::noPrinter};
    if (printsFromThisTill(*printer)) {
        const ReceiptPrint printed = co_await printFromThisTill(*printer, std::move(job));
        co_return printed;
    }
    if (printer->type == QLatin1String(wire::printerTypes::network))
        co_return ReceiptPrint{ReceiptPrint::Stage::sentByService, printer->name};
    co_return ReceiptPrint{ReceiptPrint::Stage::notPrinted,
                           printer->name + QStringLiteral(" cannot print from this till")};
}

} // namespace brisklane
