#pragma once

#include <string>

namespace brisklane::bench {

/// Puts a catalogue straight into the business's database: 40 categories, 15 vendors and
/// `products` products with ids catalogueProductId(i), barcodes catalogueBarcode(i), names in
/// scrambled order (so that a list really sorts), prices from 125 to 1,248.75 and stock from 0
/// to 59.
void insertCatalogue(const std::string& databaseUrl, int products);

/// The id of the i-th product: "p<i>".
std::string catalogueProductId(int i);

/// The barcode of the i-th product.
std::string catalogueBarcode(int i);

} // namespace brisklane::bench
