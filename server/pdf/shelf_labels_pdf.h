#pragma once

#include <optional>
#include <string>
#include <vector>

namespace brisklane::server::pdf {

/// What one shelf label shows.
struct ShelfLabel {
    std::string name;
    std::string price; // with the currency symbol
    std::optional<std::string> barcode;
};

/// A4 sheets of 63.5 × 33.9 mm labels, 3 across and 8 down, one label per entry, running on to
/// more sheets: the name on one line (cut with "…"), the price, and the barcode (see
/// retailSymbologyOf) with its code under it.
std::string renderShelfLabelsPdf(const std::vector<ShelfLabel>& labels);

} // namespace brisklane::server::pdf
