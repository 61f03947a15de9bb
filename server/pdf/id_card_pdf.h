#pragma once

#include <optional>
#include <string>

namespace brisklane::server::pdf {

/// What a staff ID card shows.
struct IdCard {
    std::string businessName;
    std::optional<std::string> logo; // picture file bytes
    std::string memberName;
    std::string roleLabel;
    std::string staffCode;
};

/// The card as the bytes of a one-page PDF of credit-card size (85.6 × 54 mm): the business's
/// logo and name in a band at the top, the member's name and role, and the staff code as a
/// Code 128 barcode with the code written under it.
std::string renderIdCardPdf(const IdCard& card);

} // namespace brisklane::server::pdf
