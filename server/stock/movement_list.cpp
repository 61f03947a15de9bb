/*
 * Writes a product's stock history as JSON text straight onto the caller's string, row by row,
 * without building a Json tree. A first query makes sure that the business has the product, so an
 * unknown id is refused before anything is appended.
 */
#include "stock/movement_list.h"

#include "core/json_text.h"
#include "core/refusal.h"
#include "db/values.h"

#include <soci/soci.h>

namespace brisklane::server::stock {

using namespace std::string_view_literals;

void appendMovementListJson(std::string& out, soci::session& sql, const std::string& tenantId,
                            const std::string& productId) {
    int known = 0;
    sql << "SELECT COUNT(*) FROM products WHERE id = :id AND tenant_id = :t", soci::use(productId),
        soci::use(tenantId), soci::into(known);
    // Tells an unknown product from one without movements, which gives an empty list.
    if (known == 0)
        throw Refusal(RefusalKind::NotFound, "That product no longer exists.");
    std::string kind, actorName, createdAt;
    double change = 0, after = 0;
    db::NullableText source, note;
    // Each fetch refills the variables bound here, so a row must be written out before the next is
    // read.
    soci::statement st =
        (sql.prepare << "SELECT kind, change_qty, stock_after, source_id, note, actor_name, "
                        "created_at FROM stock_movements WHERE product_id = :p AND tenant_id = :t "
                        "ORDER BY seq DESC",
         soci::use(productId), soci::use(tenantId), soci::into(kind), soci::into(change),
         soci::into(after), db::into(source), db::into(note), soci::into(actorName),
         soci::into(createdAt));
    st.execute();
    out += "{\"movements\":["sv;
    bool first = true;
    while (st.fetch()) {
        // The comma goes before each object but the first, so nothing has to be trimmed at the
        // end.
        out += first ? "{\"kind\":"sv : ",{\"kind\":"sv;
        first = false;
        appendJsonString(out, kind);
        out += ",\"change\":"sv;
        appendJsonNumber(out, change);
        out += ",\"stockAfter\":"sv;
        appendJsonNumber(out, after);
        out += ",\"sourceId\":"sv;
        appendJsonStringOrNull(out, source.optional());
        out += ",\"note\":"sv;
        appendJsonStringOrNull(out, note.optional());
        out += ",\"actorName\":"sv;
        appendJsonString(out, actorName);
        out += ",\"createdAt\":"sv;
        appendJsonString(out, createdAt);
        out += '}';
    }
    out += "]}"sv;
}

} // namespace brisklane::server::stock
