/*
 * Writes stock movements in batches and reads stock under row locks. recordMovements cuts the
 * changes into slices, and insertMovements builds one INSERT as long as its slice around the text
 * from movementsInsertFrom, then binds the values. LockedStock keeps a locking and a reading
 * statement prepared and runs the pair for each product asked for.
 */
#include "stock/stock_movements.h"

#include "db/engine.h"
#include "db/prepared_statement.h"
#include "db/values.h"

#include <algorithm>
#include <soci/soci.h>
#include <span>

namespace brisklane::server::stock {

namespace {

// Two parameters a movement: far within what either engine binds in one statement.
constexpr std::size_t kMovementsPerStatement = 400;

// For a count of 2 the text is "SELECT :p0 AS product_id, CAST(:c0 …) AS change_qty UNION ALL
// SELECT :p1 …". The count must be at least 1, since empty parentheses are not valid SQL;
// recordMovements makes no empty slice.
std::string movementsStatement(soci::session& sql, std::size_t count) {
    std::string changes;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        changes += (i == 0 ? "SELECT :p" : " UNION ALL SELECT :p") + n + " AS product_id, CAST(:c" +
                   n + " AS DOUBLE PRECISION) AS change_qty";
    }
    // The join takes stock_after from the products row as it stands now, and leaves out a change
    // whose product the tenant does not have.
    return movementsInsertFrom(
        sql, "SELECT p.tenant_id, p.id AS product_id, c.change_qty, "
             "p.stock_qty AS stock_after FROM (" +
                 changes + ") c JOIN products p ON p.id = c.product_id WHERE p.tenant_id = :t");
}

void insertMovements(soci::session& sql, const MovementOrigin& origin,
                     std::span<const StockChange> changes) {
    // The kind must be set by now: its default is a null pointer, which a std::string cannot be
    // built from.
    std::string kind = origin.kind;
    db::NullableText source(origin.sourceId), note(origin.note), actor(origin.actor.accountId);
    db::PreparedStatement st(sql, movementsStatement(sql, changes.size()));
    // Values are bound in the order their names appear in the finished SQL: six from the outer
    // SELECT, then a :p and :c pair per change, and :t last.
    st, soci::use(kind), soci::use(source.value, source.indicator),
        soci::use(note.value, note.indicator), soci::use(actor.value, actor.indicator),
        soci::use(origin.actor.name), soci::use(origin.at);
    for (const auto& change : changes)
        st, soci::use(change.productId), soci::use(change.change);
    st, soci::use(origin.actor.tenantId);
    st.execute();
}

} // namespace

std::string movementsInsertFrom(soci::session& sql, const std::string& changes) {
    // On SQLite a product's first movement finds no MAX and gets 0 + 1 = 1; after a last seq of 7
    // the next is 8.
    const std::string seq =
        db::engineOf(sql) == db::Engine::Postgresql
            ? "nextval('stock_movement_seq')"
            : "COALESCE((SELECT MAX(m.seq) FROM stock_movements m WHERE m.product_id = "
              "c.product_id), 0) + 1";
    return "INSERT INTO stock_movements (tenant_id, product_id, seq, change_qty, stock_after, "
           "kind, source_id, note, actor_id, actor_name, created_at) SELECT c.tenant_id, "
           "c.product_id, " +
           seq + ", c.change_qty, c.stock_after, :kind, :source, :note, :actor, :name, :at FROM (" +
           changes + ") c";
}

void recordMovements(soci::session& sql, const MovementOrigin& origin,
                     const std::vector<StockChange>& changes) {
    const std::span<const StockChange> all(changes);
    // 900 changes go out as 400, 400 and 100; no changes, no statement.
    for (std::size_t from = 0; from < all.size(); from += kMovementsPerStatement)
        insertMovements(sql, origin,
                        all.subspan(from, std::min(kMovementsPerStatement, all.size() - from)));
}

// A write that changes nothing takes the row's lock on either engine; the read after it sees
// the stock as the last writer before it left it.
struct LockedStock::Statements {
    Statements(soci::session& sql, const std::string& tenantId)
        : tenant(tenantId)
        , lock((sql.prepare << "UPDATE products SET stock_qty = stock_qty WHERE id = :id "
                               "AND tenant_id = :t",
                soci::use(id), soci::use(tenant)))
        , read((sql.prepare << "SELECT stock_qty FROM products WHERE id = :id AND tenant_id = :t",
                soci::use(id), soci::use(tenant), soci::into(stock))) {}

    // These three are declared before the statements because members are initialised in this order
    // and the statements hold references to them.
    std::string tenant;
    std::string id;
    double stock = 0;
    soci::statement lock;
    soci::statement read;
};

LockedStock::LockedStock(soci::session& sql, const std::string& tenantId)
    : m_statements(std::make_unique<Statements>(sql, tenantId)) {}

// Defined here, where Statements is a complete type, as unique_ptr needs that to delete it.
LockedStock::~LockedStock() = default;

std::optional<double> LockedStock::of(const std::string& productId) {
    auto& s = *m_statements;
    s.id = productId;
    // The lock comes first: a value read before it could be outdated by the time the lock is held.
    // No row matched means no such product, and the read is skipped.
    s.lock.execute(true);
    if (s.lock.get_affected_rows() == 0)
        return std::nullopt;
    s.read.execute(true);
    return s.stock;
}

} // namespace brisklane::server::stock
