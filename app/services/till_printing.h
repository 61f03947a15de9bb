#pragma once

#include "models/printer_config.h"
#include "models/receipt_print.h"

#include <QByteArray>
#include <qcoro/qcorotask.h>

namespace brisklane {

/// Whether the till itself prints on this printer: a USB printer with the spooler's address.
/// The service prints on network printers what it records; the till prints on no other kind.
bool printsFromThisTill(const PrinterConfig& printer);

/// Spools an ESC/POS job the till built (a receipt, a refund slip, a shift report) on such a
/// printer: printed, or not printed with the reason print.log records. Never throws.
QCoro::Task<ReceiptPrint> printFromThisTill(PrinterConfig printer, QByteArray job);

} // namespace brisklane
