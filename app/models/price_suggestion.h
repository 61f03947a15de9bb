#pragma once

#include <QString>
#include <optional>

namespace brisklane {

/// The selling price that the markup suggests, as fixed-point text with two decimals: the cost
/// plus that percentage of it ("PERCENT") or plus the amount ("FLAT"). A cost that is not a number
/// counts as 0. None, meaning the price is left as it is, when no markup is chosen or the margin
/// is not a number (an empty margin included).
std::optional<QString> suggestedSellingPrice(const std::optional<QString>& marginType,
                                             const QString& costText, const QString& marginText);

} // namespace brisklane
