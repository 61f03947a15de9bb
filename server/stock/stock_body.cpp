/*
 * Checks the item list and the note of a stock body and looks up the products named, throwing at
 * the first fault. stockItems and stockNote need the JSON alone; countedProducts asks the
 * database.
 */
#include "stock/stock_body.h"

#include "core/json_fields.h"
#include "core/refusal.h"
#include "core/text.h"

#include <algorithm>
#include <set>
#include <soci/soci.h>

namespace brisklane::server::stock {

namespace {

constexpr std::size_t kMaxNoteCharacters = 500;

} // namespace

// The result refers into body, which must outlive it.
const Json& stockItems(const Json& body) {
    const auto items = body.find("items");
    if (items == body.end() || !items->is_array() || items->empty())
        throw badInput("List at least one product (\"items\").");
    std::set<std::string> seen;
    for (const auto& item : *items) {
        if (!item.is_object())
            throw badInput("Each item must be an object with its \"productId\".");
        if (!seen.insert(requiredText(item, "productId")).second)
            throw badInput("A product is listed twice (\"productId\"); put it on one line.");
    }
    return *items;
}

std::optional<std::string> stockNote(const Json& body) {
    auto note = optionalTrimmedText(body, "note");
    // Counts after trimming, so blanks around the note don't use up the limit.
    if (note && characterCount(*note) > kMaxNoteCharacters)
        throw badInput("The note (\"note\") must be at most 500 characters.");
    return note;
}

std::vector<CountedProduct> countedProducts(soci::session& sql, const std::string& tenantId,
                                            std::vector<std::string> ids) {
    // One fixed order keeps two changes that share products from each holding a row the other
    // waits for.
    std::ranges::sort(ids);
    std::string id, name;
    int unlimited = 0;
    soci::statement read =
        (sql.prepare << "SELECT name, unlimited_stock FROM products WHERE id = :id "
                        "AND tenant_id = :t",
         soci::use(id), soci::use(tenantId), soci::into(name), soci::into(unlimited));
    std::vector<CountedProduct> products;
    for (const auto& wanted : ids) {
        id = wanted;
        // No row means an unknown id or another business's product; both get the same answer.
        if (!read.execute(true))
            throw badInput("A product in the list (\"productId\") is no longer in the catalogue.");
        if (unlimited != 0)
            throw badInput("“" + name + "” keeps no count of its stock.");
        products.push_back({wanted, name});
    }
    return products;
}

} // namespace brisklane::server::stock
