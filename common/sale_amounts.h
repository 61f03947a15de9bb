#pragma once

namespace brisklane {

/// Halves away from zero to 2 decimals: x × 100, rounded, made whole, ÷ 100.
double round2(double x);

/// The amounts of a sale, each computed in one fixed order so that the till's preview and the
/// service's record of the same cart agree to the last bit.
struct SaleAmounts {
    double subtotal = 0;
    double discount = 0; // as given; may exceed the subtotal
    double taxable = 0;  // subtotal − discount, never below 0, unrounded
    double taxAmount = 0;
    double consumptionCharge = 0;
    double total = 0;
};

/// taxable := max(0, subtotal − discount); VAT := round2(taxable × (taxRate ÷ 100));
/// total := round2((taxable + VAT) + consumptionCharge). taxRate is in percent.
SaleAmounts computeSaleAmounts(double subtotal, double discount, double taxRate,
                               double consumptionCharge);

} // namespace brisklane
