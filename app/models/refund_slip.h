#pragma once

#include "api/json_fwd.h"
#include "models/business_settings.h"
#include "models/sale_record.h"

#include <string>

namespace brisklane {

/// The refund slip of a return (`saleReturn`, the record the service answered) of the sale: the
/// business's header, in its currency, over the sale's time and id and the return. The header
/// is the sale's own receipt's (`saleReceipt`, as the service answered the return) when there
/// is one, else the settings'. Fails as buildRefundSlipEscPos does.
std::string refundSlipJob(const SaleRecord& sale, const BusinessSettings& settings,
                          const Json& saleReturn, const Json& saleReceipt);

} // namespace brisklane
