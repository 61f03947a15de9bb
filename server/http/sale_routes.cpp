/*
 * Serves sales, their returns, voids, reprints and reports. Sales and returns share one shape:
 * read the body, read the idempotency key, let the domain record it, then print and answer. The
 * domain reports whether the result was replayed, which decides both the printing and the status.
 */
#include "core/refusal.h"
#include "core/text.h"
#include "db/database.h"
#include "http/access_guard.h"
#include "http/call_cashier.h"
#include "http/day_parameter.h"
#include "http/router.h"
#include "http/routes.h"
#include "printers/receipt_sender.h"
#include "sales/sale_returns.h"
#include "sales/sales.h"
#include "sales/sales_sheet.h"

namespace brisklane::server::http {

namespace {

constexpr std::size_t kMaxIdempotencyKey = 200;

// An absent or empty header gives no key, and the sale or return goes ahead without one.
std::optional<std::string> idempotencyKey(const Call& call) {
    std::string key = call.header("Idempotency-Key");
    if (key.empty())
        return std::nullopt;
    // Checked before the length, which is counted in characters: 200 two-byte letters take 400
    // bytes and still pass.
    if (!isValidUtf8(key))
        throw badInput("The Idempotency-Key header must be UTF-8 text.");
    if (characterCount(key) > kMaxIdempotencyKey)
        throw badInput("The Idempotency-Key header must be at most 200 characters.");
    return key;
}

} // namespace

void registerSaleRoutes(Router& router, RouteDeps deps) {
    router.post("/api/sales", [deps](Call& call) {
        const auto body = sales::readSaleBody(call.body());
        const auto key = idempotencyKey(call);
        const auto& principal = call.principal();
        // An offline sale may name the cashier who made it. Naming nobody, or the signed-in
        // account itself, needs no further role; naming another account does, and this is settled
        // before anything is recorded.
        if (body.offline && body.offline->cashierId &&
            *body.offline->cashierId != principal.account.id)
            AccessGuard::requireRole(principal, kSellForAnotherAccountRoles);
        // The signed-in account, even when the body names another cashier.
        const sales::Cashier sender = cashierOf(call);
        const auto created = sales::createSale(deps.db, sender, body, key);
        // A retry's receipt was printed (or tried) the first time; an offline sale's customer
        // took the till's own receipt long ago.
        if (!created.replayed && !body.offline)
            deps.receipts.printSaleReceipt(sender.actor.tenantId, created.answer.at("receipt"));
        // A replay answers 200 with the recorded answer, as nothing new was created; a first sale
        // answers 201.
        call.reply(created.answer, created.replayed ? 200 : 201);
    });
    router.get("/api/sales", [deps](Call& call) {
        // Both days are read before a session is leased, so a bad date costs none.
        const auto from = dayParameter(call, "from");
        const auto to = dayParameter(call, "to");
        auto sql = deps.db.lease();
        // The callback borrows the session and both days by reference, so it must run before this
        // handler returns.
        call.replyJsonText([&](std::string& out) {
            sales::appendSalesListJson(out, *sql, call.principal().account.tenantId, from, to);
        });
    });
    router.get("/api/sales/export.csv", [deps](Call& call) {
        const auto from = dayParameter(call, "from");
        const auto to = dayParameter(call, "to");
        // Takes the database itself, not a session leased here, unlike the list above.
        call.replyStream(
            "text/csv; charset=utf-8", "sales.csv",
            sales::salesSheetPieces(deps.db, call.principal().account.tenantId, from, to));
    });
    router.get("/api/sales/z-report", [deps](Call& call) {
        auto sql = deps.db.lease();
        call.reply(sales::zReport(*sql, call.principal().account.tenantId));
    });
    router.post("/api/sales/([^/]+)/void", [deps](Call& call) {
        sales::voidSale(deps.db, call.actor(), call.pathPart(1));
        call.reply({{"ok", true}});
    });
    router.post("/api/sales/([^/]+)/returns", [deps](Call& call) {
        const auto body = sales::readReturnBody(call.body());
        const auto key = idempotencyKey(call);
        const sales::Cashier cashier = cashierOf(call);
        const auto created = sales::createReturn(deps.db, cashier, call.pathPart(1), body, key);
        // A retry's slip was printed (or tried) the first time.
        if (!created.replayed)
            deps.receipts.printRefundSlip(cashier.actor.tenantId, created.saleReceipt,
                                          created.answer.at("return"));
        // The sale's receipt heads the slip the till prints, as it heads the receipt.
        Json answer = created.answer;
        // Left out of the answer altogether when null, so the till sees no empty field.
        if (!created.saleReceipt.is_null())
            answer["saleReceipt"] = created.saleReceipt;
        call.reply(answer, created.replayed ? 200 : 201);
    });
    router.post("/api/sales/([^/]+)/reprint", [deps](Call& call) {
        const auto actor = call.actor();
        // The receipt must reach the printer before the reply moves it away.
        Json receipt = sales::reprintReceipt(deps.db, actor, call.pathPart(1));
        // A shop printing on the network printer gets its copy there, as it got the receipt.
        deps.receipts.printSaleReceipt(actor.tenantId, receipt);
        call.reply({{"receipt", std::move(receipt)}});
    });
}

} // namespace brisklane::server::http
