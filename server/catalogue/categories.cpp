/*
 * Lists, adds and deletes the categories of one business. Each category is stored with its name as
 * typed and a lower-case key, which serves both the duplicate check and the list order. Adding and
 * deleting each do their check, change and log entry in one write transaction.
 */
#include "catalogue/categories.h"

#include "activity/activity_log.h"
#include "core/clock.h"
#include "core/random.h"
#include "core/refusal.h"
#include "core/text.h"
#include "db/database.h"
#include "db/transaction.h"

#include <soci/soci.h>

namespace brisklane::server::catalogue {

namespace {

// Names compare regardless of (ASCII) case.
std::string nameKey(const std::string& name) {
    return asciiLower(name);
}

} // namespace

// Sorting by the key puts "apple" before "Banana", which plain byte order would reverse; the name
// itself only settles ties.
Json listCategories(soci::session& sql, const std::string& tenantId) {
    std::string id, name;
    soci::statement st = (sql.prepare << "SELECT id, name FROM categories WHERE tenant_id = :t "
                                         "ORDER BY name_key, name",
                          soci::use(tenantId), soci::into(id), soci::into(name));
    st.execute();
    Json categories = Json::array();
    // Each fetch refills the bound id and name, so they are copied into the array before the next
    // one.
    while (st.fetch())
        categories.push_back(Json{{"id", id}, {"name", name}});
    return categories;
}

Json createCategory(db::Database& db, const activity::Actor& actor, const std::string& rawName) {
    const std::string name = trimmed(rawName);
    if (name.empty())
        throw badInput("Enter a category name.");
    const std::string key = nameKey(name);

    db::WriteTransaction tx(db);
    soci::session* sql = &*tx;
    // Count and insert are separate statements, so this comes before both. The key joins business
    // and lower-case name: "Tea" and "tea" share one key within a business, but not across two.
    db::serializeChecks(*sql, "category-name", actor.tenantId + ":" + key);
    int taken = 0;
    *sql << "SELECT COUNT(*) FROM categories WHERE tenant_id = :t AND name_key = :k",
        soci::use(actor.tenantId), soci::use(key), soci::into(taken);
    if (taken > 0)
        throw Refusal(RefusalKind::Conflict, "A category named \"" + name + "\" already exists.");
    const std::string id = newId();
    const std::string now = isoNow();
    *sql << "INSERT INTO categories (id, tenant_id, name, name_key, created_at) "
            "VALUES (:id, :t, :name, :key, :now)",
        soci::use(id), soci::use(actor.tenantId), soci::use(name), soci::use(key), soci::use(now);
    activity::appendActivity(*sql, actor, "CATEGORY_CREATE", name);
    tx.commit();
    return Json{{"id", id}, {"name", name}};
}

void deleteCategory(db::Database& db, const activity::Actor& actor, const std::string& id) {
    db::WriteTransaction tx(db);
    soci::session* sql = &*tx;
    // Read before the delete because the log entry needs the name. The lookup also proves that the
    // category belongs to the actor's business, which lets the delete go by id alone.
    std::string name;
    *sql << "SELECT name FROM categories WHERE id = :id AND tenant_id = :t", soci::use(id),
        soci::use(actor.tenantId), soci::into(name);
    if (!sql->got_data())
        throw Refusal(RefusalKind::NotFound, "That category no longer exists.");
    *sql << "DELETE FROM categories WHERE id = :id", soci::use(id);
    activity::appendActivity(*sql, actor, "CATEGORY_DELETE", name);
    tx.commit();
}

} // namespace brisklane::server::catalogue
