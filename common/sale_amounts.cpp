#include "common/sale_amounts.h"

#include <cmath>

namespace brisklane {

double round2(double x) {
    // std::round rounds halves away from zero and gives a whole number already, so making it an
    // integer would change nothing but fail beyond 64 bits; adding +0.0 turns -0 into 0 as an
    // integer would.
    return std::round(x * 100) / 100 + 0.0;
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
