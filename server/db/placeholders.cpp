/*
 * Builds SQL text for lists whose length is known only at run time, numbering the placeholders so
 * that none repeats within a list.
 */
#include "db/placeholders.h"

namespace brisklane::server::db {

std::string placeholderList(std::size_t count) {
    std::string text = "(";
    for (std::size_t i = 0; i < count; ++i)
        text += (i == 0 ? ":v" : ", :v") + std::to_string(i);
    return text + ")";
}

std::string valuesRows(std::size_t rows, std::size_t columns, const std::string& prefix,
                       const std::string& tail) {
    std::string text;
    for (std::size_t r = 0; r < rows; ++r) {
        text += r == 0 ? "(" : ", (";
        // The underscore keeps row 1, column 11 ("r1_11") apart from row 11, column 1 ("r11_1").
        for (std::size_t c = 0; c < columns; ++c)
            text += (c == 0 ? ":" : ", :") + prefix + std::to_string(r) + "_" + std::to_string(c);
        if (!tail.empty())
            text += ", " + tail;
        text += ")";
    }
    return text;
}

} // namespace brisklane::server::db
