/*
 * Turns the JSON body of a return into a ReturnBody, checking member by member and throwing at the
 * first wrong one, so a caller gets a complete body or none. Missing members are read as null
 * through returnMember, so one check covers both a missing and a wrong value.
 */
#include "sales/return_body.h"

#include "common/wire_texts.h"
#include "core/json_fields.h"
#include "core/refusal.h"
#include "sales/cart_body.h"

namespace brisklane::server::sales {

namespace {

// Gives a reference into `object`, or to one shared null that lives as long as the program, so
// `object` must outlive the result.
const Json& returnMember(const Json& object, const char* key) {
    static const Json absent;
    const auto it = object.find(key);
    return it == object.end() ? absent : *it;
}

ReturnLine returnLineOf(const Json& item) {
    if (!item.is_object())
        throw badInput("Each entry of \"items\" must be an object with \"productId\", "
                       "\"quantity\" and \"restock\".");
    ReturnLine line;
    line.productId = requiredText(item, "productId");
    if (line.productId.empty())
        throw badInput("Each item needs a \"productId\".");
    line.quantity = lineQuantityOf(returnMember(item, "quantity"));
    // No default is taken: a missing "restock" is null here and refused, so the sender has to
    // state whether the goods go back on the shelf.
    const Json& restock = returnMember(item, "restock");
    if (!restock.is_boolean())
        throw badInput("Each item's \"restock\" must be true or false.");
    line.restock = restock.get<bool>();
    return line;
}

// Lines keep the order of the body, and a product named twice stays two lines.
std::vector<ReturnLine> returnLinesOf(const Json& items) {
    if (!items.is_array())
        throw badInput("\"items\" must be a list of the lines to return.");
    if (items.empty())
        throw badInput("Choose at least one item to return.");
    std::vector<ReturnLine> lines;
    lines.reserve(items.size());
    for (const auto& item : items)
        lines.push_back(returnLineOf(item));
    return lines;
}

} // namespace

ReturnBody readReturnBody(const Json& body) {
    ReturnBody r;
    r.items = returnLinesOf(returnMember(body, "items"));
    r.reason = oneOfTexts(returnMember(body, "reason"), "reason", wire::returnReasons::all);
    r.note = optionalTrimmedText(body, "note");
    r.refundMethod =
        oneOfTexts(returnMember(body, "refundMethod"), "refundMethod", wire::payments::ofSale);
    return r;
}

} // namespace brisklane::server::sales
