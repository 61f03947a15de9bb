#pragma once

#include "models/product.h"

#include <QByteArray>
#include <vector>

namespace brisklane {

/// Reads a listProducts answer ({"products": [...]}) with simdjson, by the same rules and with
/// the same RecordTypeError as Product::fromJson over the answer object. A body that simdjson
/// will not parse (a byte-order mark, an integer beyond 64 bits) goes through the full JSON
/// reader instead, so the two always agree.
std::vector<Product> readProductsAnswer(const QByteArray& body);

} // namespace brisklane
