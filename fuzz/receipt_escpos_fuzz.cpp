// Feeds JSON receipts to the ESC/POS builder: any document that parses must give bytes or one
// of the builder's documented refusals (an amount that is not a number), never a crash or
// undefined behaviour.
#include "common/receipt_escpos.h"

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto receipt = nlohmann::ordered_json::parse(data, data + size, nullptr, false);
    if (receipt.is_discarded())
        return 0;
    try {
        brisklane::buildReceiptEscPos(receipt);
    } catch (const std::invalid_argument&) {
    }
    return 0;
}
