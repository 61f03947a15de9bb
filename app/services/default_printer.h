#pragma once

#include "models/receipt_print.h"

#include <functional>
#include <qcoro/qcorotask.h>
#include <string>

namespace brisklane {

class ApiClient;

/// Prints a job the till builds (a receipt copy, a refund slip) on the business's default
/// printer as a sale's receipt is printed: spooled when this till prints on it (till_printing);
/// on a network printer the service prints what it records, so the job is sent by the service;
/// any other kind cannot print from this till; without a default printer, noPrinter. `build`
/// runs only when the till prints; a job it cannot build, or a printer list that does not load,
/// is not printed, with the reason. Never throws.
QCoro::Task<ReceiptPrint> printOnDefaultPrinter(ApiClient* api, std::function<std::string()> build);

} // namespace brisklane
