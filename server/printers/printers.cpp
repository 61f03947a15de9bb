#include "printers/printers.h"

#include "db/values.h"

#include <soci/soci.h>

namespace brisklane::server::printers {

Json printerJson(const PrinterRow& printer) {
    return Json{{"id", printer.id},
                {"name", printer.name},
                {"type", printer.type},
                {"host", printer.host ? Json(*printer.host) : Json(nullptr)},
                {"port", printer.port ? Json(*printer.port) : Json(nullptr)},
                {"address", printer.address ? Json(*printer.address) : Json(nullptr)},
                {"isDefault", printer.isDefault}};
}

Json listPrinters(soci::session& sql, const std::string& tenantId) {
    PrinterRow row;
    db::NullableText host, address;
    int port = 0;
    soci::indicator portIndicator = soci::i_null;
    int isDefault = 0;
    soci::statement st =
        (sql.prepare << "SELECT id, name, type, host, port, address, is_default FROM printers "
                        "WHERE tenant_id = :t ORDER BY is_default DESC, LOWER(name), name, id",
         soci::use(tenantId), soci::into(row.id), soci::into(row.name), soci::into(row.type),
         db::into(host), soci::into(port, portIndicator), db::into(address), soci::into(isDefault));
    st.execute();
    Json printers = Json::array();
    while (st.fetch()) {
        row.host = host.optional();
        row.port = portIndicator == soci::i_ok ? std::optional<int>(port) : std::nullopt;
        row.address = address.optional();
        row.isDefault = isDefault != 0;
        printers.push_back(printerJson(row));
    }
    return printers;
}

} // namespace brisklane::server::printers
