/*
 * Serves the product catalogue: lists, barcode lookup, reports of unknown barcodes, and changes to
 * products. The two lists are written as text straight into a pooled buffer, whereas the other
 * answers are built as Json objects.
 */
#include "catalogue/products.h"
#include "core/json_fields.h"
#include "core/refusal.h"
#include "db/database.h"
#include "http/router.h"
#include "http/routes.h"

namespace brisklane::server::http {

void registerProductRoutes(Router& router, RouteDeps deps) {
    router.get("/api/products", [deps](Call& call) {
        auto sql = deps.db.lease();
        // replyJsonText runs this function before it returns, so capturing sql and call by
        // reference is sound. The finished text is sent later and no longer needs the connection.
        call.replyJsonText([&](std::string& out) {
            catalogue::appendProductListJson(out, *sql, call.principal().account.tenantId);
        });
    });
    // Before any pattern that could take "low-stock" for a product id.
    router.get("/api/products/low-stock", [deps](Call& call) {
        auto sql = deps.db.lease();
        call.replyJsonText([&](std::string& out) {
            catalogue::appendLowStockListJson(out, *sql, call.principal().account.tenantId);
        });
    });
    // httplib matches the decoded path, so a code may hold "/" once its %2F is decoded.
    router.get("/api/products/barcode/(.+)", [deps](Call& call) {
        auto sql = deps.db.lease();
        const auto product = catalogue::findProductByBarcode(
            *sql, call.principal().account.tenantId, call.pathPart(1));
        // A lookup without a result becomes a refusal, which statusFor maps to 404, so product is
        // dereferenced below only when it holds a value.
        if (!product)
            throw Refusal(RefusalKind::NotFound, "No product has this barcode.");
        call.reply({{"found", true}, {"product", catalogue::productJson(*product)}});
    });
    router.post("/api/products/report-missing", [deps](Call& call) {
        // The barcode comes from the JSON body here, not from the path as in the lookup.
        catalogue::reportMissingProduct(deps.db, call.actor(),
                                        requiredText(call.body(), "barcode"));
        call.reply({{"ok", true}});
    });
    router.post("/api/products", [deps](Call& call) {
        call.reply({{"product", catalogue::createProduct(deps.db, call.actor(), call.body())}},
                   201);
    });
    // The id is a single path segment, unlike the barcode capture above, which accepts slashes.
    router.put("/api/products/([^/]+)", [deps](Call& call) {
        call.reply({{"product", catalogue::updateProduct(deps.db, call.actor(), call.pathPart(1),
                                                         call.body())}});
    });
    router.del("/api/products/([^/]+)", [deps](Call& call) {
        catalogue::deleteProduct(deps.db, call.actor(), call.pathPart(1));
        call.reply({{"ok", true}});
    });
}

} // namespace brisklane::server::http
