/*
 * Lists, adds and removes a business's vendors, and checks the vendor chosen for a product. Adding
 * and removing each run in one write transaction that also holds the activity entry, with the
 * commit last, so the change and its record are kept together. The same VendorFields carries a
 * checked form into the database and a fetched row out to JSON.
 */
#include "catalogue/vendors.h"

#include "activity/activity_log.h"
#include "core/clock.h"
#include "core/json_fields.h"
#include "core/random.h"
#include "core/refusal.h"
#include "core/text.h"
#include "db/database.h"
#include "db/transaction.h"
#include "db/values.h"

#include <soci/soci.h>

namespace brisklane::server::catalogue {

namespace {

struct VendorFields {
    std::string name;
    db::NullableText contactName, phone, email, address;
};

// The name is trimmed before the test for emptiness, so a name of spaces alone is refused too.
VendorFields checkedVendorFields(const Json& body) {
    VendorFields fields{trimmed(requiredText(body, "name")),
                        db::NullableText(optionalText(body, "contactName")),
                        db::NullableText(optionalText(body, "phone")),
                        db::NullableText(optionalText(body, "email")),
                        db::NullableText(optionalText(body, "address"))};
    if (fields.name.empty())
        throw badInput("Enter the vendor's name (\"name\").");
    return fields;
}

Json vendorJson(const std::string& id, const VendorFields& fields) {
    return Json{{"id", id},
                {"name", fields.name},
                {"contactName", fields.contactName.json()},
                {"phone", fields.phone.json()},
                {"email", fields.email.json()},
                {"address", fields.address.json()}};
}

} // namespace

Json listVendors(soci::session& sql, const std::string& tenantId) {
    std::string id;
    // The statement is bound to these variables once and each fetch overwrites them, so every row
    // must be turned into JSON before the next fetch.
    VendorFields fields;
    soci::statement st =
        (sql.prepare << "SELECT id, name, contact_name, phone, email, address FROM vendors "
                        "WHERE tenant_id = :t ORDER BY LOWER(name), name, id",
         soci::use(tenantId), soci::into(id), soci::into(fields.name), db::into(fields.contactName),
         db::into(fields.phone), db::into(fields.email), db::into(fields.address));
    // Runs without fetching, which leaves the first row to the loop's first fetch.
    st.execute();
    Json vendors = Json::array();
    while (st.fetch())
        vendors.push_back(vendorJson(id, fields));
    return vendors;
}

Json createVendor(db::Database& db, const activity::Actor& actor, const Json& body) {
    // Checked before the transaction opens, so a wrong form is refused without starting a write.
    VendorFields fields = checkedVendorFields(body);
    const std::string id = newId();
    const std::string now = isoNow();

    db::WriteTransaction tx(db);
    soci::session* sql = &*tx;
    *sql << "INSERT INTO vendors (id, tenant_id, name, contact_name, phone, email, address, "
            "created_at) VALUES (:id, :t, :name, :contact, :phone, :email, :address, :now)",
        soci::use(id), soci::use(actor.tenantId), soci::use(fields.name),
        soci::use(fields.contactName.value, fields.contactName.indicator),
        soci::use(fields.phone.value, fields.phone.indicator),
        soci::use(fields.email.value, fields.email.indicator),
        soci::use(fields.address.value, fields.address.indicator), soci::use(now);
    // Only the activity entry gets the clipped name; the vendor row has it in full.
    activity::appendActivity(*sql, actor, "VENDOR_CREATE",
                             clipped(fields.name, activity::kMetadataBytes));
    tx.commit();
    return vendorJson(id, fields);
}

void requireVendor(soci::session& sql, const std::string& tenantId,
                   const std::optional<std::string>& id) {
    // No id means a product without a vendor, which is allowed.
    if (!id)
        return;
    int found = 0;
    sql << "SELECT COUNT(*) FROM vendors WHERE id = :id AND tenant_id = :t", soci::use(*id),
        soci::use(tenantId), soci::into(found);
    // A vendor of another business counts as zero here and is refused like a removed one.
    if (found == 0)
        throw badInput("The chosen vendor (\"vendorId\") no longer exists.");
}

void deleteVendor(db::Database& db, const activity::Actor& actor, const std::string& id) {
    const std::string now = isoNow();
    db::WriteTransaction tx(db);
    soci::session* sql = &*tx;
    std::string name;
    *sql << "SELECT name FROM vendors WHERE id = :id AND tenant_id = :t", soci::use(id),
        soci::use(actor.tenantId), soci::into(name);
    // Must directly follow the SELECT, since got_data tells about the session's latest query. It
    // also establishes that the vendor is this business's, which the DELETE below relies on, as it
    // goes by id alone.
    if (!sql->got_data())
        throw Refusal(RefusalKind::NotFound, "That vendor no longer exists.");
    // Unlinked here, not left to the foreign key alone, so each product's updated_at tells.
    *sql << "UPDATE products SET vendor_id = NULL, updated_at = :now "
            "WHERE vendor_id = :id AND tenant_id = :t",
        soci::use(now), soci::use(id), soci::use(actor.tenantId);
    *sql << "DELETE FROM vendors WHERE id = :id", soci::use(id);
    // Uses the name read at the start, because the row is gone by now.
    activity::appendActivity(*sql, actor, "VENDOR_DELETE", clipped(name, activity::kMetadataBytes));
    tx.commit();
}

} // namespace brisklane::server::catalogue
