#pragma once

#include <string>
#include <string_view>

namespace brisklane::server::pdf {

/// An amount as the symbol, thousands separated by commas and two decimals: "₦1,234,567.50";
/// a negative amount puts the minus sign first: "-₦12.00".
std::string moneyText(double amount, std::string_view symbol);

/// A quantity with thousands separated by commas and at most three decimals, none when whole:
/// "1,250", "2.5".
std::string quantityText(double quantity);

/// A change in percent with its sign and at most one decimal: "+12.5%", "-3%", "+0%".
std::string percentChangeText(double percent);

} // namespace brisklane::server::pdf
