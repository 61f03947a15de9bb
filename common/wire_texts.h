#pragma once

#include <array>
#include <string_view>

/// The enumerated texts the till and the service exchange, written once for both ends.
namespace brisklane::wire {

/// The staff roles an account signs in with.
namespace roles {
inline constexpr char superAdmin[] = "SUPER_ADMIN";
inline constexpr char admin[] = "ADMIN";
inline constexpr char supervisor[] = "SUPERVISOR";
inline constexpr char dataEntry[] = "DATA_ENTRY";
inline constexpr char frontDesk[] = "FRONT_DESK";
} // namespace roles

/// How a customer pays; a room booking may also be paid in parts.
namespace payments {
inline constexpr char cash[] = "CASH";
inline constexpr char card[] = "CARD";
inline constexpr char transfer[] = "TRANSFER";
inline constexpr char split[] = "SPLIT";
/// The methods of a sale at the counter, in the order the till offers them.
inline constexpr std::array<std::string_view, 3> ofSale{cash, card, transfer};
/// What a sale's checkout may choose: one method, or several parts of them (SPLIT).
inline constexpr std::array<std::string_view, 4> atCheckout{cash, card, transfer, split};
} // namespace payments

/// How a receipt printer is connected.
namespace printerTypes {
inline constexpr char usb[] = "USB";
inline constexpr char network[] = "NETWORK";
inline constexpr char bluetooth[] = "BLUETOOTH";
inline constexpr std::array<std::string_view, 3> all{usb, network, bluetooth};
} // namespace printerTypes

/// Where a hotel room stands.
namespace roomStatuses {
inline constexpr char available[] = "AVAILABLE";
inline constexpr char occupied[] = "OCCUPIED";
inline constexpr char maintenance[] = "MAINTENANCE";
} // namespace roomStatuses

/// Where a room booking stands.
namespace reservationStatuses {
inline constexpr char booked[] = "BOOKED";
inline constexpr char checkedIn[] = "CHECKED_IN";
inline constexpr char checkedOut[] = "CHECKED_OUT";
inline constexpr char cancelled[] = "CANCELLED";
} // namespace reservationStatuses

/// Whether a recorded sale still counts.
namespace saleStatuses {
inline constexpr char completed[] = "COMPLETED";
inline constexpr char voided[] = "VOIDED";
} // namespace saleStatuses

/// Where a till's shift stands.
namespace shiftStatuses {
inline constexpr char open[] = "OPEN";
inline constexpr char closed[] = "CLOSED";
} // namespace shiftStatuses

/// Money put into a till's drawer during a shift, or taken out of it.
namespace cashMovements {
inline constexpr char in[] = "IN";
inline constexpr char out[] = "OUT";
inline constexpr std::array<std::string_view, 2> all{in, out};
} // namespace cashMovements

/// Why goods came back, in the order the till offers them.
namespace returnReasons {
inline constexpr char damaged[] = "DAMAGED";
inline constexpr char wrongItem[] = "WRONG_ITEM";
inline constexpr char changedMind[] = "CHANGED_MIND";
inline constexpr char other[] = "OTHER";
inline constexpr std::array<std::string_view, 4> all{damaged, wrongItem, changedMind, other};
} // namespace returnReasons

/// Why a product's stock changed.
namespace stockMovements {
inline constexpr char sale[] = "SALE";
inline constexpr char voided[] = "VOID";
inline constexpr char returned[] = "RETURN";
inline constexpr char delivery[] = "DELIVERY";
inline constexpr char count[] = "COUNT";
inline constexpr char imported[] = "IMPORT";
inline constexpr char edited[] = "EDIT";
} // namespace stockMovements

} // namespace brisklane::wire
