/*
 * Stores the receipt printers of each business and gives them out as rows or JSON. Lookups by id
 * and for the default both go through the one list query, which is limited to the tenant. Changes
 * run in a write transaction that clears the other default flags where needed, writes the row,
 * adds an activity entry and commits last, so the change and its log entry are stored together.
 * Bodies are checked by mergedPrinter before a row is written.
 */
#include "printers/printers.h"

#include "core/clock.h"
#include "core/random.h"
#include "core/refusal.h"
#include "db/database.h"
#include "db/prepared_statement.h"
#include "db/transaction.h"
#include "db/values.h"
#include "printers/printer_form.h"

#include <algorithm>
#include <soci/soci.h>

namespace brisklane::server::printers {

namespace {

// The columns that may hold NULL, as SOCI binds them.
struct NullableColumns {
    db::NullableText host, address;
    // When the port is absent this 0 is just a placeholder; the indicator makes SOCI write NULL.
    int port = 0;
    soci::indicator portIndicator = soci::i_null;
    int isDefault = 0;

    // SOCI's use() binds references, so the object built here has to live until the statement has
    // run; callers keep it in a local variable.
    explicit NullableColumns(const PrinterRow& printer)
        : host(printer.host)
        , address(printer.address)
        , port(printer.port.value_or(0))
        , portIndicator(printer.port ? soci::i_ok : soci::i_null)
        , isDefault(printer.isDefault ? 1 : 0) {}
};

// Only one printer of a business is the default: whoever makes one clears the others, one at a
// time (and a unique index refuses a second default all the same).
void clearOtherDefaults(soci::session& sql, const std::string& tenantId,
                        const PrinterRow& printer) {
    // Taking the flag off a printer touches no other row, so a business can end up with no default
    // at all.
    if (!printer.isDefault)
        return;
    db::serializeChecks(sql, "default-printer", tenantId);
    // Must run before the caller's INSERT or UPDATE, or the unique index would meet two defaults.
    // Sparing the printer's own id matters on update; on create the id is new and matches no row.
    sql << "UPDATE printers SET is_default = 0 WHERE tenant_id = :t AND id <> :id",
        soci::use(tenantId), soci::use(printer.id);
}

} // namespace

Json printerJson(const PrinterRow& printer) {
    return Json{{"id", printer.id},
                {"name", printer.name},
                {"type", printer.type},
                {"host", printer.host ? Json(*printer.host) : Json(nullptr)},
                {"port", printer.port ? Json(*printer.port) : Json(nullptr)},
                {"address", printer.address ? Json(*printer.address) : Json(nullptr)},
                {"isDefault", printer.isDefault}};
}

std::vector<PrinterRow> printerRows(soci::session& sql, const std::string& tenantId) {
    PrinterRow row;
    db::NullableText host, address;
    int port = 0;
    soci::indicator portIndicator = soci::i_null;
    int isDefault = 0;
    // Kept prepared: every sale looks up the default printer after it commits.
    db::PreparedStatement st(sql, "SELECT id, name, type, host, port, address, is_default FROM "
                                  "printers WHERE tenant_id = :t ORDER BY is_default DESC, "
                                  "LOWER(name), name, id");
    // The targets are bound by position, so their order has to follow the SELECT list. Each fetch
    // overwrites these same variables.
    st, soci::use(tenantId), soci::into(row.id), soci::into(row.name), soci::into(row.type),
        db::into(host), soci::into(port, portIndicator), db::into(address), soci::into(isDefault);
    std::vector<PrinterRow> rows;
    for (bool found = st.execute(); found; found = st.fetch()) {
        row.host = host.optional();
        // On NULL the port variable is not meaningful and may hold an earlier row's value, so the
        // indicator decides.
        row.port = portIndicator == soci::i_ok ? std::optional<int>(port) : std::nullopt;
        row.address = address.optional();
        row.isDefault = isDefault != 0;
        // Copied, not moved, because the bound strings in row are filled again by the next fetch.
        rows.push_back(row);
    }
    return rows;
}

Json listPrinters(soci::session& sql, const std::string& tenantId) {
    Json printers = Json::array();
    for (const auto& row : printerRows(sql, tenantId))
        printers.push_back(printerJson(row));
    return printers;
}

// Searching the tenant's own list makes another business's printer look like an unknown id. The
// UPDATE and DELETE below filter by id alone and rely on this check having come first.
PrinterRow readPrinter(soci::session& sql, const std::string& tenantId, const std::string& id) {
    auto rows = printerRows(sql, tenantId);
    const auto it = std::ranges::find(rows, id, &PrinterRow::id);
    if (it == rows.end())
        throw Refusal(RefusalKind::NotFound, "That printer no longer exists.");
    return std::move(*it);
}

// Gives none when no row carries the flag; being first in the list is not enough, since a list
// without a default still has a first row.
std::optional<PrinterRow> defaultPrinter(soci::session& sql, const std::string& tenantId) {
    auto rows = printerRows(sql, tenantId);
    const auto it = std::ranges::find_if(rows, &PrinterRow::isDefault);
    if (it == rows.end())
        return std::nullopt;
    return std::move(*it);
}

Json createPrinter(db::Database& db, const activity::Actor& actor, const Json& body) {
    // Checked before the transaction opens, so a bad body is refused without taking a write
    // transaction.
    PrinterRow printer = mergedPrinter(PrinterRow{}, body);
    printer.id = newId();
    NullableColumns columns(printer);
    const std::string now = isoNow();

    db::WriteTransaction tx(db);
    soci::session& sql = *tx;
    clearOtherDefaults(sql, actor.tenantId, printer);
    sql << "INSERT INTO printers (id, tenant_id, name, type, host, port, address, is_default, "
           "created_at) VALUES (:id, :t, :name, :type, :host, :port, :address, :def, :now)",
        soci::use(printer.id), soci::use(actor.tenantId), soci::use(printer.name),
        soci::use(printer.type), soci::use(columns.host.value, columns.host.indicator),
        soci::use(columns.port, columns.portIndicator),
        soci::use(columns.address.value, columns.address.indicator), soci::use(columns.isDefault),
        soci::use(now);
    activity::appendActivity(sql, actor, "PRINTER_CREATE", printer.name);
    tx.commit();
    return printerJson(printer);
}

Json updatePrinter(db::Database& db, const activity::Actor& actor, const std::string& id,
                   const Json& body) {
    db::WriteTransaction tx(db);
    soci::session& sql = *tx;
    // Read inside the transaction that writes it back, since members missing from the body are
    // rewritten with the values read here.
    const PrinterRow printer = mergedPrinter(readPrinter(sql, actor.tenantId, id), body);
    NullableColumns columns(printer);
    // Runs on any update that leaves the printer default, even when only its name changed; the
    // other flags are then already 0.
    clearOtherDefaults(sql, actor.tenantId, printer);
    sql << "UPDATE printers SET name = :name, type = :type, host = :host, port = :port, "
           "address = :address, is_default = :def WHERE id = :id",
        soci::use(printer.name), soci::use(printer.type),
        soci::use(columns.host.value, columns.host.indicator),
        soci::use(columns.port, columns.portIndicator),
        soci::use(columns.address.value, columns.address.indicator), soci::use(columns.isDefault),
        soci::use(printer.id);
    activity::appendActivity(sql, actor, "PRINTER_UPDATE", printer.name);
    tx.commit();
    return printerJson(printer);
}

void deletePrinter(db::Database& db, const activity::Actor& actor, const std::string& id) {
    db::WriteTransaction tx(db);
    soci::session& sql = *tx;
    // Reading first refuses an unknown id and keeps the name for the activity entry, which is
    // written after the row is gone.
    const PrinterRow printer = readPrinter(sql, actor.tenantId, id);
    sql << "DELETE FROM printers WHERE id = :id", soci::use(printer.id);
    activity::appendActivity(sql, actor, "PRINTER_DELETE", printer.name);
    tx.commit();
}

} // namespace brisklane::server::printers
