/*
 * Serves the product sheet both ways, in by import and out as CSV, and prints shelf labels as a
 * PDF. The import turns its two query choices into enums before it touches the catalogue. Handlers
 * copy deps, which holds references, so the services behind it must outlive the routes.
 */
#include "catalogue/product_export.h"
#include "catalogue/product_import.h"
#include "catalogue/shelf_labels.h"
#include "core/refusal.h"
#include "db/database.h"
#include "http/router.h"
#include "http/routes.h"

namespace brisklane::server::http {

namespace {

// There is no default: a missing mode, or another spelling such as "Apply", is refused, so a file
// is never applied by omission.
catalogue::ImportMode importMode(const Call& call) {
    const std::string mode = call.query("mode");
    if (mode == "preview")
        return catalogue::ImportMode::Preview;
    if (mode == "apply")
        return catalogue::ImportMode::Apply;
    throw badInput("Say whether to preview or apply the file (mode=preview or mode=apply).");
}

catalogue::ExistingProducts existingProducts(const Call& call) {
    const std::string existing = call.query("existing");
    if (existing == "update")
        return catalogue::ExistingProducts::Update;
    if (existing == "skip")
        return catalogue::ExistingProducts::Skip;
    throw badInput("Say what to do with products already here (existing=update or "
                   "existing=skip).");
}

} // namespace

void registerCatalogueFileRoutes(Router& router, RouteDeps deps) {
    router.post("/api/products/import", [deps](Call& call) {
        const auto mode = importMode(call);
        const auto existing = existingProducts(call);
        // The file goes on as the raw body, not parsed as JSON.
        call.reply(
            catalogue::importProducts(deps.db, call.actor(), call.rawBody(), mode, existing));
    });
    router.post("/api/products/labels.pdf", [deps](Call& call) {
        const Json body = call.body();
        // Leased only once the body has parsed, so malformed JSON takes no session.
        auto sql = deps.db.lease();
        call.replyFile(catalogue::shelfLabelsPdf(*sql, call.principal().account.tenantId, body),
                       "application/pdf", "shelf-labels.pdf");
    });
    router.get("/api/products/export.csv", [deps](Call& call) {
        call.replyStream("text/csv; charset=utf-8", "products.csv",
                         catalogue::productSheetPieces(deps.db, call.principal().account.tenantId));
    });
}

} // namespace brisklane::server::http
