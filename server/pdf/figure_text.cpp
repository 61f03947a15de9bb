/*
 * Turns numbers into the text of the reports. Each formatter first goes through rounded(), which
 * splits off the sign, so that the sign can be put before the symbol and the digits can be grouped
 * or trimmed on their own.
 */
#include "pdf/figure_text.h"

#include <cstdio>

namespace brisklane::server::pdf {

namespace {

// The number rounded to the given decimals, as its sign and digits: a value that rounds to zero
// is never negative.
struct Rounded {
    bool negative = false;
    std::string digits; // "1234567.50"
};

Rounded rounded(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    Rounded result{text[0] == '-', text[0] == '-' ? text + 1 : text};
    // -0.004 at two decimals prints as "-0.00"; with nothing but zeros and the point left, the
    // minus is dropped.
    if (result.digits.find_first_not_of("0.") == std::string::npos)
        result.negative = false;
    return result;
}

// "1234567.50" as "1,234,567.50".
std::string grouped(const std::string& digits) {
    const auto point = digits.find('.');
    const std::size_t whole = point == std::string::npos ? digits.size() : point;
    std::string out;
    for (std::size_t i = 0; i < whole; ++i) {
        // Counts from the point backwards: with seven whole digits, commas go before indexes 1 and
        // 4.
        if (i > 0 && (whole - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return out + digits.substr(whole);
}

// "2.500" as "2.5", "3.000" as "3".
std::string withoutTrailingZeros(std::string digits) {
    // Without this check the zeros of a whole number would go too, turning "100" into "1".
    if (digits.find('.') == std::string::npos)
        return digits;
    digits.erase(digits.find_last_not_of('0') + 1);
    if (digits.back() == '.')
        digits.pop_back();
    return digits;
}

} // namespace

std::string moneyText(double amount, std::string_view symbol) {
    const Rounded value = rounded(amount, 2);
    return (value.negative ? "-" : "") + std::string(symbol) + grouped(value.digits);
}

std::string quantityText(double quantity) {
    const Rounded value = rounded(quantity, 3);
    return (value.negative ? "-" : "") + grouped(withoutTrailingZeros(value.digits));
}

std::string percentChangeText(double percent) {
    const Rounded value = rounded(percent, 1);
    return (value.negative ? "-" : "+") + withoutTrailingZeros(value.digits) + "%";
}

} // namespace brisklane::server::pdf
