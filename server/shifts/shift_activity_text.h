#pragma once

#include <string>

namespace brisklane::server::shifts {

/// SHIFT_OPEN's metadata: the till and the float ("till till-2: float 5000.00").
std::string openActivityText(const std::string& terminalId, double openingFloat);

/// SHIFT_CASH_IN's and SHIFT_CASH_OUT's metadata: the shift, the amount and why
/// ("shift 0c5e…: 2000.00, change from the bank").
std::string cashActivityText(const std::string& shiftId, double amount, const std::string& reason);

/// SHIFT_CLOSE's metadata: the shift and its count
/// ("shift 0c5e…: expected 7000.00, counted 6950.00, difference -50.00").
std::string closeActivityText(const std::string& shiftId, double expected, double counted,
                              double difference);

} // namespace brisklane::server::shifts
