// Feeds JSON objects to the reading of every record the till gets from the service: the first
// byte picks the record type, the rest is the JSON. Reading must give a record or a
// RecordTypeError, never a crash or undefined behaviour.
#include "api/json.h"
#include "models/activity_log_entry.h"
#include "models/app_user.h"
#include "models/attendance_policy.h"
#include "models/attendance_record.h"
#include "models/attendance_report_row.h"
#include "models/business_settings.h"
#include "models/category.h"
#include "models/discount_rule.h"
#include "models/held_sale.h"
#include "models/printer_config.h"
#include "models/product.h"
#include "models/record_type_error.h"
#include "models/reservation.h"
#include "models/room.h"
#include "models/sale_record.h"
#include "models/staff_member.h"
#include "models/staff_payment.h"
#include "models/staff_profile.h"
#include "models/vendor.h"
#include "models/z_report.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace {

using namespace brisklane;

template <typename Record> void read(const Json& json) {
    static_cast<void>(Record::fromJson(json));
}

constexpr std::array readers{
    &read<ActivityLogEntry>,
    &read<AppUser>,
    &read<AttendancePolicy>,
    &read<AttendanceRecord>,
    &read<AttendanceReportRow>,
    &read<BusinessSettings>,
    &read<Category>,
    &read<DiscountRule>,
    &read<HeldSale>,
    &read<PrinterConfig>,
    &read<Product>,
    &read<Reservation>,
    &read<Room>,
    &read<SaleRecord>,
    &read<StaffMember>,
    &read<StaffPayment>,
    &read<StaffProfile>,
    &read<Vendor>,
    &read<ZReport>,
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    const Json json = Json::parse(data + 1, data + size, nullptr, false);
    if (json.is_discarded())
        return 0;
    try {
        readers[data[0] % readers.size()](json);
    } catch (const RecordTypeError&) {
    }
    return 0;
}
