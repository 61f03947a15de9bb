/*
 * Formats the digits with snprintf, then adds symbol, sign and grouping by hand.
 */
#include "components/money.h"

#include <cstdio>
#include <string>

namespace brisklane {

QString money(double amount, const QString& symbol) {
    // printf's %.2f rounds the exact binary value; that is the rounding the receipts show.
    char buf[512];
    // The largest double has 309 digits before the point, so the buffer holds any finite amount.
    std::snprintf(buf, sizeof buf, "%.2f", amount);
    std::string fixed(buf);
    if (!fixed.empty() && fixed.front() == '-')
        fixed.erase(0, 1);
    const auto point = fixed.find('.');
    std::string whole = fixed.substr(0, point);
    const std::string fraction = point == std::string::npos ? "" : fixed.substr(point + 1);
    // Working from the right keeps the remaining positions valid: 1234567 gets a comma at 4, then
    // at 1, giving 1,234,567.
    for (auto i = static_cast<std::ptrdiff_t>(whole.size()) - 3; i > 0; i -= 3)
        whole.insert(static_cast<std::size_t>(i), 1, ',');
    QString out = symbol;
    if (amount < 0)
        out += '-';
    return out + QString::fromStdString(whole) + '.' + QString::fromStdString(fraction);
}

} // namespace brisklane
