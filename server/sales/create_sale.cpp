#include "catalogue/discounts.h"
#include "common/discount_choice.h"
#include "common/sale_amounts.h"
#include "common/wire_texts.h"
#include "core/clock.h"
#include "core/random.h"
#include "core/refusal.h"
#include "db/database.h"
#include "db/placeholders.h"
#include "db/prepared_statement.h"
#include "db/transaction.h"
#include "db/values.h"
#include "sales/activity_text.h"
#include "sales/amount_limit.h"
#include "sales/cart_products.h"
#include "sales/discount_limit.h"
#include "sales/offline_sale.h"
#include "sales/sales.h"
#include "sales/split_payment.h"
#include "shifts/till_shift.h"
#include "stock/stock_movements.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <soci/soci.h>

namespace brisklane::server::sales {

namespace {

// What the receipt prints about the business, the tax rate, and the rules of its counter.
struct Business {
    std::string name;
    double taxRate = 0;
    std::string currencySymbol;
    db::NullableText phone, email, website, returnPolicy;
    int requireShift = 0;
    double maxCashierDiscountPercent = 100;
};

Business readBusiness(soci::session& sql, const std::string& tenantId) {
    Business b;
    db::PreparedStatement st(
        sql, "SELECT t.name, s.tax_rate, s.currency_symbol, s.company_phone, s.company_email, "
             "s.company_website, s.return_policy, s.require_shift, "
             "s.max_cashier_discount_percent FROM tenants t JOIN settings s "
             "ON s.tenant_id = t.id WHERE t.id = :t");
    st, soci::use(tenantId), soci::into(b.name), soci::into(b.taxRate),
        soci::into(b.currencySymbol), db::into(b.phone), db::into(b.email), db::into(b.website),
        db::into(b.returnPolicy), soci::into(b.requireShift),
        soci::into(b.maxCashierDiscountPercent);
    if (!st.execute())
        throw Refusal(RefusalKind::NotFound, "This business has no settings yet.");
    return b;
}

// The prices a sale is recorded at: for a sale made now, today's prices and the best rule; for
// an offline sale the till's own, which the customer paid, with no rule chosen again.
struct Pricing {
    std::vector<double> unitPrices; // one per cart line
    double subtotal = 0;
    ChosenDiscount discount;
    double taxRate = 0;
};

Pricing pricingOf(soci::session& sql, const std::string& tenantId, const SaleBody& body,
                  const std::vector<CartProduct>& products, double businessTaxRate) {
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
        pricing.discount = chooseDiscount(body.cart.discountAmount, pricing.subtotal,
                                          catalogue::activeDiscountRules(sql, tenantId));
        pricing.taxRate = businessTaxRate;
    }
    return pricing;
}

// The account whose sale this is, whose idempotency keys it counts among.
std::string saleCashierId(const Cashier& sender, const SaleBody& body) {
    return body.offline ? offlineCashierId(sender, *body.offline)
                        : sender.actor.accountId.value_or(std::string());
}

Json answerOf(const std::string& storedReceipt) {
    Json receipt = Json::parse(storedReceipt);
    Json rule = receipt.value("appliedDiscountRule", Json());
    return Json{{"receipt", std::move(receipt)}, {"appliedDiscountRule", std::move(rule)}};
}

// The answer of the sale this cashier already recorded with the key, if any.
std::optional<Json> storedAnswer(soci::session& sql, const std::string& cashierId,
                                 const std::string& key) {
    std::string receipt;
    db::PreparedStatement st(
        sql, "SELECT receipt FROM sales WHERE cashier_id = :c AND idempotency_key = :k");
    st, soci::use(cashierId), soci::use(key), soci::into(receipt);
    if (!st.execute())
        return std::nullopt;
    return answerOf(receipt);
}

// The cashier's completed takings of the day so far.
double completedTotalOfDay(soci::session& sql, const std::string& cashierId, const LocalDay& day) {
    const std::string start = utcStartOf(day), end = utcEndOf(day);
    double total = 0;
    // Account ids are unique across businesses, and the index covers the whole query.
    db::PreparedStatement st(
        sql, "SELECT COALESCE(SUM(total), 0.0) FROM sales WHERE cashier_id = :c "
             "AND created_at >= :start AND created_at < :end AND status = 'COMPLETED'");
    st, soci::use(cashierId), soci::use(start), soci::use(end), soci::into(total);
    st.execute();
    return total;
}

// The sale's lines, each with the product's name and cost of the moment and the price it sold at,
// as few statements as the parameters allow.
void storeLines(soci::session& sql, const std::string& saleId, const std::vector<CartLine>& lines,
                const std::vector<CartProduct>& products, const std::vector<double>& unitPrices) {
    constexpr std::size_t kColumns = 8;
    constexpr std::size_t kLinesPerStatement = db::kParametersPerStatement / kColumns;
    struct Row {
        int position;
        long long quantity;
        double lineTotal;
    };
    std::vector<Row> rows;
    rows.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
        rows.push_back({static_cast<int>(i), lines[i].quantity,
                        unitPrices[i] * static_cast<double>(lines[i].quantity)});
    for (std::size_t from = 0; from < lines.size(); from += kLinesPerStatement) {
        const std::size_t count = std::min(kLinesPerStatement, lines.size() - from);
        db::PreparedStatement st(sql, "INSERT INTO sale_items (sale_id, position, product_id, "
                                      "name, quantity, unit_price, cost_price, line_total) "
                                      "VALUES " +
                                          db::valuesRows(count, kColumns));
        for (std::size_t i = from; i < from + count; ++i)
            st, soci::use(saleId), soci::use(rows[i].position), soci::use(lines[i].productId),
                soci::use(products[i].name), soci::use(rows[i].quantity), soci::use(unitPrices[i]),
                soci::use(products[i].costPrice), soci::use(rows[i].lineTotal);
        st.execute();
    }
}

// What a sale took from stock: a change per counted product, and the activity text of each
// product that ends below zero by what the update itself left (other tills may sell it at the
// same moment).
struct TakenStock {
    std::vector<stock::StockChange> changes;
    std::vector<std::string> negative;
};

// Lowers stock with one atomic update per product, in product order so that two sales never
// wait on each other's rows in turn.
TakenStock takeStock(soci::session& sql, const std::string& tenantId,
                     const std::vector<CartLine>& lines, const std::vector<CartProduct>& products) {
    std::map<std::string, std::pair<const CartProduct*, double>> taken;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (products[i].inCatalogue && products[i].unlimitedStock == 0)
            taken.try_emplace(lines[i].productId, &products[i], 0.0).first->second.second +=
                static_cast<double>(lines[i].quantity);

    std::string id;
    double quantity = 0, left = 0;
    db::PreparedStatement update(sql, "UPDATE products SET stock_qty = stock_qty - :q WHERE "
                                      "id = :id AND tenant_id = :t RETURNING stock_qty");
    update, soci::use(quantity), soci::use(id), soci::use(tenantId), soci::into(left);
    TakenStock result;
    for (const auto& [productId, take] : taken) {
        id = productId;
        quantity = take.second;
        if (!update.execute())
            continue;
        result.changes.push_back({productId, -quantity});
        if (left >= 0)
            continue;
        char stock[32];
        std::snprintf(stock, sizeof stock, "%g", left);
        result.negative.push_back(take.first->name + ": stock " + stock);
    }
    return result;
}

Json nullable(const std::optional<std::string>& text) {
    return text ? Json(*text) : Json(nullptr);
}

// The shift the sale belongs to: the one open on its till now, or for an offline sale the one
// that was open there when it was made. Only a sale made now is refused for want of one: an
// offline sale was paid for long ago, and no shift can be opened in the past.
std::optional<std::string> shiftOfSale(soci::session& sql, const activity::Actor& actor,
                                       const SaleBody& body, std::time_t soldAt,
                                       bool shiftRequired) {
    std::optional<std::string> shift;
    if (actor.terminalId) {
        shifts::serializeTill(sql, actor.tenantId, *actor.terminalId);
        shift = body.offline
                    ? shifts::shiftOpenAt(sql, actor.tenantId, *actor.terminalId, isoTime(soldAt))
                    : shifts::shiftOpenOn(sql, actor.tenantId, *actor.terminalId);
    }
    if (!shift && shiftRequired && !body.offline)
        throw Refusal(RefusalKind::Conflict, "Open a shift on this till before selling.");
    return shift;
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

// What the sale took by method, one row per part, in one statement (a split has few parts).
void storePayments(soci::session& sql, const std::string& saleId,
                   const std::vector<PaymentPart>& parts) {
    if (parts.empty())
        return;
    std::vector<int> positions;
    std::vector<db::NullableText> banks;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        positions.push_back(static_cast<int>(i));
        banks.emplace_back(parts[i].transferBank);
    }
    db::PreparedStatement st(sql, "INSERT INTO sale_payments (sale_id, position, method, amount, "
                                  "transfer_bank) VALUES " +
                                      db::valuesRows(parts.size(), 5));
    for (std::size_t i = 0; i < parts.size(); ++i)
        st, soci::use(saleId), soci::use(positions[i]), soci::use(parts[i].method),
            soci::use(parts[i].amount), soci::use(banks[i].value, banks[i].indicator);
    st.execute();
}

// The activity entries of an offline sale: each line sold at another price than today's, then
// the sale with when it was made.
void logOfflineSale(soci::session& sql, const activity::Actor& sender, const Cashier& seller,
                    const SaleBody& body, const std::vector<CartProduct>& products,
                    const SaleAmounts& amounts, std::time_t sentAt,
                    const std::string& discountText) {
    const auto& offline = *body.offline;
    for (std::size_t i = 0; i < products.size(); ++i)
        if (products[i].inCatalogue && offline.unitPrices[i] != products[i].sellingPrice)
            activity::appendActivity(sql, sender, "SALE_PRICE_DIFFERS",
                                     priceDiffersActivityText(products[i].name,
                                                              offline.unitPrices[i],
                                                              products[i].sellingPrice));
    const auto sentFor = seller.actor.accountId == sender.accountId
                             ? std::nullopt
                             : std::optional<std::string>(seller.actor.name);
    activity::appendActivity(sql, sender, "SALE_OFFLINE",
                             offlineSaleActivityText(offline.soldAt, sentAt, amounts.total,
                                                     body.cart.paymentMethod, sentFor) +
                                 discountText);
}

CreatedSale recordSale(db::Database& db, const Cashier& sender, const SaleBody& body,
                       const std::optional<std::string>& key) {
    const auto& actor = sender.actor;
    const std::string cashierId = saleCashierId(sender, body);
    const auto& cart = body.cart;

    db::WriteTransaction tx(db);
    soci::session& sql = *tx;
    if (auto stored = key ? storedAnswer(sql, cashierId, *key) : std::nullopt)
        return {std::move(*stored), true};

    const auto now = std::chrono::system_clock::now();
    const std::time_t sentAt = std::chrono::system_clock::to_time_t(now);
    if (body.offline)
        requireRecentSale(body.offline->soldAt, sentAt);
    // The account the sale is recorded for; the sender of an offline sale may be another.
    const Cashier seller = body.offline ? offlineCashier(sql, sender, *body.offline) : sender;
    // When the sale was made, which the reports count it by.
    const std::time_t soldAt = body.offline ? body.offline->soldAt : sentAt;

    const auto products = readCartProducts(sql, actor.tenantId, cart.items,
                                           body.offline ? ProductsSold::InCatalogueOrDeleted
                                                        : ProductsSold::InCatalogue);
    const Business business = readBusiness(sql, actor.tenantId);
    const Pricing pricing = pricingOf(sql, actor.tenantId, body, products, business.taxRate);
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
    // The day of the sale's own time, so that a sale just after midnight starts a new day.
    const double dailyTotal =
        round2(completedTotalOfDay(sql, cashierId, localDayOf(soldAt)) + amounts.total);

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
    const auto shiftId = shiftOfSale(sql, actor, body, soldAt, business.requireShift != 0);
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

    db::NullableText device(actor.terminalId);
    db::NullableText idempotencyKey(key);
    db::NullableText rule(pricing.discount.ruleName);
    db::NullableText bank(cart.transferBank);
    db::NullableText prescription(body.prescriptionRef);
    db::NullableText received(receivedAt);
    db::NullableText shift(shiftId);
    double tenderedValue = tendered.value_or(0), changeValue = change.value_or(0);
    soci::indicator tenderedInd = tendered ? soci::i_ok : soci::i_null;
    soci::indicator changeInd = change ? soci::i_ok : soci::i_null;
    db::PreparedStatement addSale(
        sql, "INSERT INTO sales (id, tenant_id, cashier_id, cashier_name, cashier_staff_code, "
             "device_id, idempotency_key, subtotal, discount_amount, applied_discount_rule, "
             "tax_amount, consumption_charge, total, payment_method, amount_tendered, change_due, "
             "transfer_bank, prescription_ref, status, receipt, created_at, received_at, shift_id) "
             "VALUES (:id, :t, :c, :cn, :code, :dev, :key, :sub, :disc, :rule, :tax, :charge, "
             ":total, :method, :tend, :change, :bank, :rx, 'COMPLETED', :receipt, :at, :received, "
             ":shift)");
    addSale, soci::use(saleId), soci::use(actor.tenantId), soci::use(cashierId),
        soci::use(seller.actor.name), soci::use(seller.staffCode),
        soci::use(device.value, device.indicator),
        soci::use(idempotencyKey.value, idempotencyKey.indicator), soci::use(pricing.subtotal),
        soci::use(discountApplied), soci::use(rule.value, rule.indicator),
        soci::use(amounts.taxAmount), soci::use(amounts.consumptionCharge),
        soci::use(amounts.total), soci::use(cart.paymentMethod),
        soci::use(tenderedValue, tenderedInd), soci::use(changeValue, changeInd),
        soci::use(bank.value, bank.indicator),
        soci::use(prescription.value, prescription.indicator), soci::use(receiptText),
        soci::use(createdAt), soci::use(received.value, received.indicator),
        soci::use(shift.value, shift.indicator);
    addSale.execute();

    storeLines(sql, saleId, cart.items, products, pricing.unitPrices);
    storePayments(sql, saleId, payments);
    const auto taken = takeStock(sql, actor.tenantId, cart.items, products);
    stock::recordMovements(
        sql, {wire::stockMovements::sale, saleId, seller.actor, isoTime(now), std::nullopt},
        taken.changes);
    if (body.heldSaleId) {
        db::PreparedStatement drop(sql, "DELETE FROM held_sales WHERE id = :id AND tenant_id = :t");
        drop, soci::use(*body.heldSaleId), soci::use(actor.tenantId);
        drop.execute();
    }
    for (const auto& text : taken.negative)
        activity::appendActivity(sql, actor, "STOCK_NEGATIVE", text);
    const std::string discountText =
        manualDiscount ? ", " + discountActivityText(pricing.discount.amount, seller.actor.name)
                       : std::string();
    if (body.offline)
        logOfflineSale(sql, actor, seller, body, products, amounts, sentAt, discountText);
    else
        activity::appendActivity(sql, actor, "SALE_CREATE",
                                 saleActivityText(amounts.total, cart.paymentMethod) +
                                     discountText);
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
            if (auto stored = storedAnswer(*sql, saleCashierId(sender, body), *idempotencyKey))
                return {std::move(*stored), true};
        }
        throw;
    }
}

} // namespace brisklane::server::sales
