#include "catalogue/discounts.h"
#include "common/discount_choice.h"
#include "common/sale_amounts.h"
#include "common/wire_texts.h"
#include "core/clock.h"
#include "core/random.h"
#include "core/refusal.h"
#include "db/database.h"
#include "db/prepared_statement.h"
#include "db/transaction.h"
#include "db/values.h"
#include "sales/activity_text.h"
#include "sales/amount_limit.h"
#include "sales/cart_products.h"
#include "sales/discount_limit.h"
#include "sales/offline_sale.h"
#include "sales/sale_reads.h"
#include "sales/sale_writes.h"
#include "sales/sales.h"
#include "sales/split_payment.h"
#include "stock/stock_movements.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <soci/soci.h>

namespace brisklane::server::sales {

namespace {

// The prices a sale is recorded at: for a sale made now, today's prices and the best rule; for
// an offline sale the till's own, which the customer paid, with no rule chosen again.
struct Pricing {
    std::vector<double> unitPrices; // one per cart line
    double subtotal = 0;
    ChosenDiscount discount;
    double taxRate = 0;
};

Pricing pricingOf(const SaleBody& body, const std::vector<CartProduct>& products,
                  const SaleContext& context) {
    const auto& lines = body.cart.items;
    Pricing pricing;
    if (body.offline) {
        pricing.unitPrices = body.offline->unitPrices;
    } else {
        for (const auto& product : products)
            pricing.unitPrices.push_back(product.sellingPrice);
    }
    for (std::size_t i = 0; i < lines.size(); ++i)
        pricing.subtotal += pricing.unitPrices[i] * static_cast<double>(lines[i].quantity);
    if (body.offline) {
        pricing.discount = {body.cart.discountAmount, body.offline->appliedDiscountRule};
        pricing.taxRate = body.offline->taxRate;
    } else {
        pricing.discount =
            chooseDiscount(body.cart.discountAmount, pricing.subtotal, context.rules);
        pricing.taxRate = context.business.taxRate;
    }
    return pricing;
}

// The account whose sale this is, whose idempotency keys it counts among.
std::string saleCashierId(const Cashier& sender, const SaleBody& body) {
    return body.offline ? offlineCashierId(sender, *body.offline)
                        : sender.actor.accountId.value_or(std::string());
}

// Rebuilds from the stored text the same two-member answer that recordSale gives for a new sale.
// The rule is copied out before the receipt is moved, and a receipt without that member gives
// null.
Json answerOf(const std::string& storedReceipt) {
    Json receipt = Json::parse(storedReceipt);
    Json rule = receipt.value("appliedDiscountRule", Json());
    return Json{{"receipt", std::move(receipt)}, {"appliedDiscountRule", std::move(rule)}};
}

// What a sale takes from stock: a change per counted product in id order, and the activity text
// of each product that it leaves below zero. The rows are the sale's own until it ends (locked
// on PostgreSQL, the writer alone on SQLite), so the stock read is the stock it changes.
struct TakenStock {
    std::vector<stock::StockChange> changes;
    std::vector<LeftBelowZero> negative;
};

// The log entry of a product the sale left below zero.
activity::EntryText negativeStockEntry(const std::vector<CartProduct>& products,
                                       const std::vector<CartLine>& lines,
                                       const std::string& productId, double left) {
    std::string name;
    for (std::size_t i = 0; i < lines.size() && name.empty(); ++i)
        if (lines[i].productId == productId)
            name = products[i].name;
    char stock[32];
    std::snprintf(stock, sizeof stock, "%g", left);
    return {"STOCK_NEGATIVE", name + ": stock " + stock};
}

TakenStock stockTaken(const std::vector<CartLine>& lines,
                      const std::vector<CartProduct>& products) {
    std::map<std::string, std::pair<const CartProduct*, double>> taken;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (products[i].inCatalogue && products[i].unlimitedStock == 0)
            taken.try_emplace(lines[i].productId, &products[i], 0.0).first->second.second +=
                static_cast<double>(lines[i].quantity);
    TakenStock result;
    for (const auto& [productId, take] : taken) {
        result.changes.push_back({productId, -take.second});
        const double left = take.first->stockQty - take.second;
        if (left < 0)
            result.negative.push_back({productId, left});
    }
    return result;
}

// An absent value becomes JSON null, so the receipt has the same members for every sale.
Json nullable(const std::optional<std::string>& text) {
    return text ? Json(*text) : Json(nullptr);
}

// The parts of a split payment as the receipt lists them.
Json paymentsJson(const std::vector<PaymentPart>& parts) {
    Json list = Json::array();
    for (const auto& part : parts)
        list.push_back({{"method", part.method},
                        {"amount", part.amount},
                        {"transferBank", nullable(part.transferBank)}});
    return list;
}

// The entries an offline sale starts with: each line sold at another price than today's.
std::vector<activity::EntryText> priceDiffersEntries(const SaleBody& body,
                                                     const std::vector<CartProduct>& products) {
    std::vector<activity::EntryText> entries;
    if (!body.offline)
        return entries;
    const auto& offline = *body.offline;
    for (std::size_t i = 0; i < products.size(); ++i)
        if (products[i].inCatalogue && offline.unitPrices[i] != products[i].sellingPrice)
            entries.push_back({"SALE_PRICE_DIFFERS",
                               priceDiffersActivityText(products[i].name, offline.unitPrices[i],
                                                        products[i].sellingPrice)});
    return entries;
}

// The shift the sale is looked up in: the one open on its till now, or for an offline sale the
// one that was open there when it was made.
std::optional<ShiftLookup> shiftLookup(const activity::Actor& actor, const SaleBody& body,
                                       std::time_t soldAt) {
    if (!actor.terminalId)
        return std::nullopt;
    return ShiftLookup{*actor.terminalId,
                       body.offline ? std::optional<std::string>(isoTime(soldAt)) : std::nullopt};
}

CreatedSale recordSale(db::Database& db, const Cashier& sender, const SaleBody& body,
                       const std::optional<std::string>& key) {
    const auto& actor = sender.actor;
    const std::string cashierId = saleCashierId(sender, body);
    const auto& cart = body.cart;

    db::WriteTransaction tx(db);
    soci::session& sql = *tx;
    const bool batched = batchedOnPostgresql(sql, cart.items.size());
    const auto now = std::chrono::system_clock::now();
    const std::time_t sentAt = std::chrono::system_clock::to_time_t(now);
    // When the sale was made, which the reports count it by.
    const std::time_t soldAt = body.offline ? body.offline->soldAt : sentAt;
    // The day of the sale's own time, so that a sale just after midnight starts a new day.
    const LocalDay day = localDayOf(soldAt);
    const ContextQuery contextQuery{cashierId, utcStartOf(day), utcEndOf(day),
                                    shiftLookup(actor, body, soldAt)};
    const LockedCart locked = lockCart(sql, batched, actor.tenantId, actor.terminalId, cashierId,
                                       key, cart.items, contextQuery);
    if (locked.storedReceipt)
        return {answerOf(*locked.storedReceipt), true};

    if (body.offline)
        requireRecentSale(body.offline->soldAt, sentAt);
    // The account the sale is recorded for; the sender of an offline sale may be another.
    const Cashier seller = body.offline ? offlineCashier(sql, sender, *body.offline) : sender;

    auto products = cartProductsFrom(sql, actor.tenantId, cart.items,
                                     body.offline ? ProductsSold::InCatalogueOrDeleted
                                                  : ProductsSold::InCatalogue,
                                     locked.found);
    std::vector<activity::EntryText> entries = priceDiffersEntries(body, products);
    const SaleContext context = readSaleContext(sql, locked, actor.tenantId, contextQuery);
    const Business& business = context.business;
    const Pricing pricing = pricingOf(body, products, context);
    const SaleAmounts amounts = computeSaleAmounts(pricing.subtotal, pricing.discount.amount,
                                                   pricing.taxRate, cart.consumptionCharge);
    requireRecordable(amounts);
    // What the sale actually took off: never more than the subtotal.
    const double discountApplied = std::min(pricing.discount.amount, pricing.subtotal);
    // A discount no rule chose was given by hand, by the cashier the sale is recorded for.
    const bool manualDiscount = pricing.discount.amount > 0 && !pricing.discount.ruleName;
    if (manualDiscount)
        requireDiscountAllowed(seller.role, pricing.discount.amount, pricing.subtotal,
                               business.maxCashierDiscountPercent);

    const auto payments = paymentsOf(body, amounts.total);
    const bool split = cart.paymentMethod == wire::payments::split;
    // The change is counted on the cash the sale takes: the whole total, or a split's cash part.
    const double cashDue = cashTaken(payments);
    const bool cash = cart.paymentMethod == wire::payments::cash || (split && cashDue > 0);
    if (cash && body.amountTendered < cashDue)
        throw badInput(split ? "Amount tendered is less than the cash part of the payment."
                             : "Amount tendered is less than the total due.");
    for (const auto& product : products)
        if (product.prescriptionOnly != 0 && !body.prescriptionRef)
            throw badInput("This sale includes a prescription-only item — enter a "
                           "prescription/doctor reference.");

    const std::string saleId = newId();
    const std::string createdAt = body.offline ? isoTime(soldAt) : isoTime(now);
    const std::optional<std::string> receivedAt =
        body.offline ? std::optional<std::string>(isoTime(now)) : std::nullopt;
    const double dailyTotal = round2(context.dayTotal + amounts.total);

    Json items = Json::array();
    for (std::size_t i = 0; i < cart.items.size(); ++i) {
        const auto quantity = cart.items[i].quantity;
        const double unitPrice = pricing.unitPrices[i];
        items.push_back({{"productId", cart.items[i].productId},
                         {"name", products[i].name},
                         {"quantity", quantity},
                         {"unitPrice", unitPrice},
                         {"lineTotal", unitPrice * static_cast<double>(quantity)}});
    }
    const std::optional<double> tendered =
        cash ? std::optional<double>(body.amountTendered) : std::nullopt;
    const std::optional<double> change =
        cash ? std::optional<double>(round2(body.amountTendered - cashDue)) : std::nullopt;
    // Only a sale made now is refused for want of a shift: an offline sale was paid for long
    // ago, and no shift can be opened in the past.
    const auto& shiftId = context.shiftId;
    if (!shiftId && business.requireShift != 0 && !body.offline)
        throw Refusal(RefusalKind::Conflict, "Open a shift on this till before selling.");
    Json receipt{{"id", saleId},
                 {"items", items},
                 {"subtotal", pricing.subtotal},
                 {"discountAmount", discountApplied},
                 {"appliedDiscountRule", nullable(pricing.discount.ruleName)},
                 {"taxAmount", amounts.taxAmount},
                 {"consumptionCharge", amounts.consumptionCharge},
                 {"total", amounts.total},
                 {"paymentMethod", cart.paymentMethod},
                 {"amountTendered", tendered ? Json(*tendered) : Json(nullptr)},
                 {"changeDue", change ? Json(*change) : Json(nullptr)},
                 {"transferBank", nullable(cart.transferBank)},
                 {"prescriptionRef", nullable(body.prescriptionRef)},
                 {"cashierName", seller.actor.name},
                 {"cashierDailyTotal", dailyTotal},
                 {"deviceId", nullable(actor.terminalId)},
                 {"createdAt", localIsoTime(soldAt)},
                 {"tenantName", business.name},
                 {"businessName", business.name},
                 {"companyPhone", business.phone.json()},
                 {"companyEmail", business.email.json()},
                 {"companyWebsite", business.website.json()},
                 {"returnPolicy", business.returnPolicy.json()},
                 {"currencySymbol", business.currencySymbol}};
    // Only a split receipt lists its parts, so that every other receipt reads as it always did.
    if (split)
        receipt["payments"] = paymentsJson(payments);
    if (body.offline) {
        receipt["offline"] = true;
        receipt["soldAt"] = body.offline->soldAtText;
    }
    const std::string receiptText = receipt.dump(-1, ' ', false, Json::error_handler_t::replace);

    const std::string discountText =
        manualDiscount ? ", " + discountActivityText(pricing.discount.amount, seller.actor.name)
                       : std::string();
    if (body.offline) {
        const auto sentFor = seller.actor.accountId == actor.accountId
                                 ? std::nullopt
                                 : std::optional<std::string>(seller.actor.name);
        entries.push_back(
            {"SALE_OFFLINE", offlineSaleActivityText(body.offline->soldAt, sentAt, amounts.total,
                                                     cart.paymentMethod, sentFor) +
                                 discountText});
    } else {
        entries.push_back(
            {"SALE_CREATE", saleActivityText(amounts.total, cart.paymentMethod) + discountText});
    }

    lockCountedStock(sql, batched, actor.tenantId, cart.items, products);
    const TakenStock taken = stockTaken(cart.items, products);
    std::vector<activity::EntryText> negative;
    if (!batched)
        for (const auto& [productId, left] : taken.negative)
            negative.push_back(negativeStockEntry(products, cart.items, productId, left));
    entries.insert(entries.begin(), negative.begin(), negative.end());

    SaleRecord record{
        saleId,
        actor.tenantId,
        cashierId,
        seller.actor.name,
        seller.staffCode,
        db::NullableText(actor.terminalId),
        db::NullableText(key),
        pricing.subtotal,
        discountApplied,
        db::NullableText(pricing.discount.ruleName),
        amounts.taxAmount,
        amounts.consumptionCharge,
        amounts.total,
        cart.paymentMethod,
        tendered.value_or(0),
        change.value_or(0),
        tendered ? soci::i_ok : soci::i_null,
        change ? soci::i_ok : soci::i_null,
        db::NullableText(cart.transferBank),
        db::NullableText(body.prescriptionRef),
        receiptText,
        createdAt,
        db::NullableText(receivedAt),
        db::NullableText(shiftId),
        &cart.items,
        &products,
        &pricing.unitPrices,
        payments,
        taken.changes,
        {wire::stockMovements::sale, saleId, seller.actor, isoTime(now), std::nullopt},
        body.heldSaleId,
        activity::sealEntries(context.logHead, actor, entries)};
    // Batched, the write itself locks the rows and says which it left below zero.
    std::vector<activity::EntryText> belowZero;
    for (const auto& [productId, left] : storeSale(sql, record, batched))
        belowZero.push_back(negativeStockEntry(products, cart.items, productId, left));
    if (!belowZero.empty())
        activity::appendActivities(sql, actor, belowZero);
    tx.commit();
    Json appliedRule = receipt["appliedDiscountRule"];
    return {Json{{"receipt", std::move(receipt)}, {"appliedDiscountRule", std::move(appliedRule)}},
            false};
}

} // namespace

CreatedSale createSale(db::Database& db, const Cashier& sender, const SaleBody& body,
                       const std::optional<std::string>& idempotencyKey) {
    try {
        return recordSale(db, sender, body, idempotencyKey);
    } catch (const soci::soci_error&) {
        // Two creates with one key that raced past the look-up: the UNIQUE constraint let only
        // one in, and the other answers with it.
        if (idempotencyKey) {
            auto sql = db.lease();
            if (auto stored = storedReceipt(*sql, saleCashierId(sender, body), *idempotencyKey))
                return {answerOf(*stored), true};
        }
        throw;
    }
}

} // namespace brisklane::server::sales
