/*
 * Gathers a staff member and the business's identity and renders them as a PDF ID card named after
 * the staff code. The account is looked up first, so an unknown one is refused before any other
 * work.
 */
#include "staff/id_card.h"

#include "core/data_url.h"
#include "pdf/id_card_pdf.h"
#include "settings/business_identity.h"
#include "staff/staff_member.h"

namespace brisklane::server::staff {

IdCardFile staffIdCard(soci::session& sql, const std::string& tenantId,
                       const std::string& accountId) {
    const auth::Account member = requireStaffMember(sql, tenantId, accountId);
    const settings::BusinessIdentity business = settings::readBusinessIdentity(sql, tenantId);
    pdf::IdCard card{business.name, std::nullopt, member.name,
                     std::string(auth::roleLabel(member.role)), member.staffCode};
    // Without a logo, or with one that does not parse as a data URL, the card is still made, just
    // without a picture.
    if (auto logo = business.logoUrl ? parseDataUrl(*business.logoUrl) : std::nullopt)
        card.logo = std::move(logo->bytes);
    return {pdf::renderIdCardPdf(card), "id-card-" + member.staffCode + ".pdf"};
}

} // namespace brisklane::server::staff
