/*
 * Chooses where a refund slip's header comes from and has the shared builder make the print job.
 */
#include "models/refund_slip.h"

#include "api/json.h"
#include "common/receipt_escpos.h"
#include "models/body_values.h"

namespace brisklane {

std::string refundSlipJob(const SaleRecord& sale, const BusinessSettings& settings,
                          const Json& saleReturn, const Json& saleReceipt) {
    // Anything but an object, null included, falls through to the header made from the settings.
    if (saleReceipt.is_object())
        return buildRefundSlipEscPos(saleReceipt, saleReturn);
    // Stands in for the receipt as the builder's first argument, so its keys must stay the ones
    // the builder reads.
    const Json fromSettings{{"id", sale.id.toStdString()},
                            {"createdAt", sale.createdAt.toStdString()},
                            {"tenantName", settings.softwareName.toStdString()},
                            {"companyPhone", textOrNull(settings.companyPhone)},
                            {"companyEmail", textOrNull(settings.companyEmail)},
                            {"companyWebsite", textOrNull(settings.companyWebsite)},
                            {"currencySymbol", settings.currencySymbol.toStdString()}};
    return buildRefundSlipEscPos(fromSettings, saleReturn);
}

} // namespace brisklane
