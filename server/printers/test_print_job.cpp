/*
 * Sends a trial receipt to one network printer and reports the outcome to the caller, who waits
 * for it, unlike with the queued receipts. It works in three steps: read the printer and build the
 * receipt in a short database session, send with no session open, then record the attempt in a
 * transaction of its own. A failed send is remembered across the last step and thrown after it.
 */
#include "printers/test_print_job.h"

#include "common/receipt_escpos.h"
#include "common/wire_texts.h"
#include "core/refusal.h"
#include "db/database.h"
#include "db/transaction.h"
#include "printers/network_printer.h"
#include "printers/printers.h"
#include "sales/local_time.h"

#include <ctime>
#include <optional>
#include <soci/soci.h>
#include <stdexcept>

namespace brisklane::server::printers {

namespace {

// A receipt record of nothing sold: the business's header, the time, and one line naming the
// printer.
Json testReceipt(soci::session& sql, const activity::Actor& actor, const PrinterRow& printer) {
    std::string businessName, currencySymbol;
    // The inner join gives a row only when the business has its settings row too.
    sql << "SELECT t.name, s.currency_symbol FROM tenants t JOIN settings s "
           "ON s.tenant_id = t.id WHERE t.id = :t",
        soci::use(actor.tenantId), soci::into(businessName), soci::into(currencySymbol);
    // Has the shape of a sale's receipt record, so buildReceiptEscPos lays it out as it does real
    // ones; the amounts are all zero.
    return Json{{"tenantName", businessName},
                {"createdAt", sales::localIsoTime(std::time(nullptr))},
                {"items", Json::array({Json{{"quantity", 1},
                                            {"name", "Test print for " + printer.name},
                                            {"lineTotal", 0}}})},
                {"subtotal", 0},
                {"taxAmount", 0},
                {"discountAmount", 0},
                {"total", 0},
                {"paymentMethod", wire::payments::cash},
                {"amountTendered", 0},
                {"changeDue", 0},
                {"cashierName", actor.name},
                {"currencySymbol", currencySymbol}};
}

} // namespace

void testPrinter(db::Database& db, const activity::Actor& actor, const std::string& id,
                 std::chrono::milliseconds limit) {
    PrinterRow printer;
    Json receipt;
    {
        auto sql = db.lease();
        printer = readPrinter(*sql, actor.tenantId, id);
        // Comes before the host and port are used below, as printers of other types are stored
        // without them.
        if (printer.type != wire::printerTypes::network)
            throw badInput(
                "Test USB printers from the till; Bluetooth printers are not tested here.");
        receipt = testReceipt(*sql, actor, printer);
    }

    // No session is held while the printer answers.
    std::optional<std::string> failure;
    try {
        sendToNetworkPrinter(*printer.host, *printer.port, buildReceiptEscPos(receipt), limit);
    } catch (const std::runtime_error& e) {
        // Kept instead of rethrown, so that the failed attempt still gets its activity entry.
        // Exceptions not derived from std::runtime_error pass straight through, and no entry is
        // written.
        failure = e.what();
    }

    db::WriteTransaction tx(db);
    activity::appendActivity(*tx, actor, "PRINTER_TEST",
                             failure ? printer.name + " (not reached)" : printer.name);
    tx.commit();
    // Thrown only after the commit, so the refusal cannot undo the entry marked "(not reached)".
    if (failure)
        throw Refusal(RefusalKind::Unreachable, "The printer \"" + printer.name + "\" at " +
                                                    *printer.host + ":" +
                                                    std::to_string(*printer.port) +
                                                    " could not be reached: " + *failure + ".");
}

} // namespace brisklane::server::printers
