#include "common/sale_amounts.h"

#include <cmath>
#include <cstdint>

namespace brisklane {

double round2(double x) {
    // std::round rounds halves away from zero; the whole number is made an integer first, as
    // the till has always done, then divided.
    return static_cast<double>(static_cast<std::int64_t>(std::round(x * 100))) / 100;
}

SaleAmounts computeSaleAmounts(double subtotal, double discount, double taxRate,
                               double consumptionCharge) {
    SaleAmounts a;
    a.subtotal = subtotal;
    a.discount = discount;
    a.taxable = subtotal - discount;
    if (a.taxable < 0)
        a.taxable = 0;
    const double rate = taxRate / 100;
    a.taxAmount = round2(a.taxable * rate);
    a.consumptionCharge = consumptionCharge;
    a.total = round2(a.taxable + a.taxAmount + consumptionCharge);
    return a;
}

} // namespace brisklane
