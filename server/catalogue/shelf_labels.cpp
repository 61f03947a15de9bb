/*
 * Turns a request for shelf labels into a PDF: it checks the layout and the list, looks up each
 * product, repeats its label for the copies asked and renders them all at the end. A wrong item
 * throws before rendering, so no partial document comes out.
 */
#include "catalogue/shelf_labels.h"

#include "catalogue/products.h"
#include "core/json_fields.h"
#include "core/refusal.h"
#include "pdf/figure_text.h"
#include "pdf/shelf_labels_pdf.h"
#include "settings/business_identity.h"

namespace brisklane::server::catalogue {

namespace {

constexpr double kMaxCopies = 500;
// About 200 sheets: a shop's whole shelf edge, and a document that stays small.
constexpr std::size_t kMaxLabels = 5'000;

} // namespace

std::string shelfLabelsPdf(soci::session& sql, const std::string& tenantId, const Json& body) {
    // An absent layout is accepted; only a different one is refused.
    if (const auto layout = optionalText(body, "layout"); layout && *layout != "A4_3x8")
        throw badInput("The label layout (\"layout\") must be \"A4_3x8\".");
    const auto items = body.find("items");
    if (items == body.end() || !items->is_array() || items->empty())
        throw badInput("List at least one product (\"items\").");
    const std::string symbol = settings::readBusinessIdentity(sql, tenantId).currencySymbol;
    std::vector<pdf::ShelfLabel> labels;
    for (const auto& item : *items) {
        if (!item.is_object())
            throw badInput("Each item must be an object with its \"productId\".");
        const double copies =
            numberMember(item, "copies", {.label = "The copies", .most = kMaxCopies}, 1);
        // The cast to int drops the fraction: 2.5 becomes 2, which differs, and is refused.
        if (copies < 1 || copies != static_cast<double>(static_cast<int>(copies)))
            throw badInput("Each item's copies (\"copies\") must be a whole number from 1 to 500.");
        const auto product = findProduct(sql, tenantId, requiredText(item, "productId"));
        if (!product)
            throw badInput("A product in the list (\"productId\") is no longer in the catalogue.");
        // Checked before the labels are added, so the list never passes the limit: after 4,800
        // labels, 200 more fit and 201 do not.
        if (labels.size() + static_cast<std::size_t>(copies) > kMaxLabels)
            throw badInput("Print at most 5,000 labels at once.");
        labels.insert(
            labels.end(), static_cast<std::size_t>(copies),
            {product->name, pdf::moneyText(product->sellingPrice, symbol), product->barcode});
    }
    return pdf::renderShelfLabelsPdf(labels);
}

} // namespace brisklane::server::catalogue
