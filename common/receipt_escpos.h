#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace brisklane {

/// The whole print job of one receipt for an ESC/POS thermal printer, one byte per char:
/// initialise (1B 40), the receipt's lines, full cut (1D 56 00) and a drawer kick on pin 2
/// (1B 70 00 19 FA), so printing a receipt also opens the cash drawer. Pure: reads only the
/// record. An amount that is present but not a number throws std::invalid_argument. A record
/// with "copy": true (a reprint) says COPY under the business's header and opens no drawer. A
/// SPLIT sale lists its "payments" under the total, each with its method (a transfer with its
/// bank), then the cash tendered and the change when one part was cash.
std::string buildReceiptEscPos(const nlohmann::ordered_json& receipt);

/// The print job of a refund slip, printed on its own for one return: the business's header
/// from the sale's receipt record, REFUND, the sale's time and id, then from the return record
/// its time, lines with their refunds, the refund total, method and reason, the note and the
/// cashier. It ends with a full cut, and with the drawer kick only for a CASH refund, the one
/// that takes money out of the drawer. Amounts are in the receipt's currency and fail as the
/// receipt's do.
std::string buildRefundSlipEscPos(const nlohmann::ordered_json& saleReceipt,
                                  const nlohmann::ordered_json& saleReturn);

/// The print job of a closed shift's report, printed at the close: the business's name, SHIFT
/// REPORT, the till, the cashier who opened it (and who closed it, when another), its times, then
/// the float, the sales and refunds by method with their counts, the voided sales, cash in and
/// out, and the expected cash, the count and the difference, with the note. Read from the shift
/// record the close answers; amounts in its "currencySymbol", failing as a receipt's do. It ends
/// with a full cut and opens no drawer.
std::string buildShiftSummaryEscPos(const nlohmann::ordered_json& shift);

/// The ASCII text printed in front of every amount for a currency symbol: "NGN ", "GBP ",
/// "EUR ", "GHS " for ₦, £, €, GH₵; otherwise the symbol's printable ASCII characters, and
/// "NGN " when none remain.
std::string printSafeCurrency(std::string_view symbol);

/// The UTF-8 text as one byte per code point: ASCII stays, everything else becomes '?'.
std::string toPrinterSafeBytes(std::string_view text);

} // namespace brisklane
