#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace brisklane {

/// The whole print job of one receipt for an ESC/POS thermal printer, one byte per char:
/// initialise (1B 40), the receipt's lines, full cut (1D 56 00) and a drawer kick on pin 2
/// (1B 70 00 19 FA), so printing a receipt also opens the cash drawer. Pure: reads only the
/// record. An amount that is present but not a number throws std::invalid_argument.
std::string buildReceiptEscPos(const nlohmann::ordered_json& receipt);

/// The ASCII text printed in front of every amount for a currency symbol: "NGN ", "GBP ",
/// "EUR ", "GHS " for ₦, £, €, GH₵; otherwise the symbol's printable ASCII characters, and
/// "NGN " when none remain.
std::string printSafeCurrency(std::string_view symbol);

/// The UTF-8 text as one byte per code point: ASCII stays, everything else becomes '?'.
std::string toPrinterSafeBytes(std::string_view text);

} // namespace brisklane
