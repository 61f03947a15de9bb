#include "catalogue/discounts.h"
#include "common/sale_amounts.h"
#include "core/clock.h"
#include "core/random.h"
#include "core/refusal.h"
#include "db/database.h"
#include "db/transaction.h"
#include "db/values.h"
#include "sales/activity_text.h"
#include "sales/amount_limit.h"
#include "sales/discount_choice.h"
#include "sales/sales.h"

#include <chrono>
#include <cstdio>
#include <map>
#include <soci/soci.h>

namespace brisklane::server::sales {

namespace {

// A product of the cart as the sale copies it.
struct CartProduct {
    std::string name;
    double sellingPrice = 0;
    double costPrice = 0;
    double stockQty = 0;
    int unlimitedStock = 0;
    int prescriptionOnly = 0;
};

// What the receipt prints about the business, and the tax rate.
struct Business {
    std::string name;
    double taxRate = 0;
    std::string currencySymbol;
    db::NullableText phone, email, website, returnPolicy;
};

Business readBusiness(soci::session& sql, const std::string& tenantId) {
    Business b;
    sql << "SELECT t.name, s.tax_rate, s.currency_symbol, s.company_phone, s.company_email, "
           "s.company_website, s.return_policy FROM tenants t JOIN settings s "
           "ON s.tenant_id = t.id WHERE t.id = :t",
        soci::use(tenantId), soci::into(b.name), soci::into(b.taxRate),
        soci::into(b.currencySymbol), db::into(b.phone), db::into(b.email), db::into(b.website),
        db::into(b.returnPolicy);
    if (!sql.got_data())
        throw Refusal(RefusalKind::NotFound, "This business has no settings yet.");
    return b;
}

// The cart's products in cart order, with today's prices; one prepared look-up per line.
std::vector<CartProduct> readCartProducts(soci::session& sql, const std::string& tenantId,
                                          const std::vector<CartLine>& lines) {
    std::string id;
    CartProduct row;
    soci::statement st =
        (sql.prepare << "SELECT name, selling_price, cost_price, stock_qty, unlimited_stock, "
                        "prescription_only FROM products WHERE id = :id AND tenant_id = :t",
         soci::use(id), soci::use(tenantId), soci::into(row.name), soci::into(row.sellingPrice),
         soci::into(row.costPrice), soci::into(row.stockQty), soci::into(row.unlimitedStock),
         soci::into(row.prescriptionOnly));
    std::vector<CartProduct> products;
    products.reserve(lines.size());
    for (const auto& line : lines) {
        id = line.productId;
        if (!st.execute(true))
            throw badInput("A product in the cart is no longer in the catalogue. Remove it and "
                           "try again.");
        products.push_back(row);
    }
    return products;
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
    sql << "SELECT receipt FROM sales WHERE cashier_id = :c AND idempotency_key = :k",
        soci::use(cashierId), soci::use(key), soci::into(receipt);
    if (!sql.got_data())
        return std::nullopt;
    return answerOf(receipt);
}

// The cashier's completed takings of the day so far.
double completedTotalOfDay(soci::session& sql, const std::string& cashierId, const LocalDay& day) {
    const std::string start = utcStartOf(day), end = utcEndOf(day);
    double total = 0;
    // Account ids are unique across businesses, and the index covers the whole query.
    sql << "SELECT COALESCE(SUM(total), 0.0) FROM sales WHERE cashier_id = :c "
           "AND created_at >= :start AND created_at < :end AND status = 'COMPLETED'",
        soci::use(cashierId), soci::use(start), soci::use(end), soci::into(total);
    return total;
}

// The sale's lines, each with the product's name and prices of the moment.
void storeLines(soci::session& sql, const std::string& saleId, const std::vector<CartLine>& lines,
                const std::vector<CartProduct>& products) {
    int position = 0;
    std::string productId, name;
    long long quantity = 0;
    double unitPrice = 0, costPrice = 0, lineTotal = 0;
    soci::statement addLine =
        (sql.prepare << "INSERT INTO sale_items (sale_id, position, product_id, name, quantity, "
                        "unit_price, cost_price, line_total) VALUES (:s, :p, :pid, :n, :q, "
                        ":u, :c, :l)",
         soci::use(saleId), soci::use(position), soci::use(productId), soci::use(name),
         soci::use(quantity), soci::use(unitPrice), soci::use(costPrice), soci::use(lineTotal));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        position = static_cast<int>(i);
        productId = lines[i].productId;
        name = products[i].name;
        quantity = lines[i].quantity;
        unitPrice = products[i].sellingPrice;
        costPrice = products[i].costPrice;
        lineTotal = unitPrice * static_cast<double>(quantity);
        addLine.execute(true);
    }
}

// Lowers stock with one atomic update per product, in product order so that two sales never
// wait on each other's rows in turn. Gives the activity text of each product that ends below
// zero by what the update itself left (other tills may sell it at the same moment).
std::vector<std::string> takeStock(soci::session& sql, const Cashier& cashier,
                                   const std::vector<CartLine>& lines,
                                   const std::vector<CartProduct>& products) {
    std::map<std::string, std::pair<const CartProduct*, double>> taken;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (products[i].unlimitedStock == 0)
            taken.try_emplace(lines[i].productId, &products[i], 0.0).first->second.second +=
                static_cast<double>(lines[i].quantity);

    std::string id;
    double quantity = 0, left = 0;
    soci::statement update =
        (sql.prepare << "UPDATE products SET stock_qty = stock_qty - :q WHERE id = :id "
                        "AND tenant_id = :t RETURNING stock_qty",
         soci::use(quantity), soci::use(id), soci::use(cashier.actor.tenantId), soci::into(left));
    std::vector<std::string> negative;
    for (const auto& [productId, take] : taken) {
        id = productId;
        quantity = take.second;
        if (!update.execute(true) || left >= 0)
            continue;
        char stock[32];
        std::snprintf(stock, sizeof stock, "%g", left);
        negative.push_back(take.first->name + ": stock " + stock);
    }
    return negative;
}

Json nullable(const std::optional<std::string>& text) {
    return text ? Json(*text) : Json(nullptr);
}

CreatedSale recordSale(db::Database& db, const Cashier& cashier, const SaleBody& body,
                       const std::optional<std::string>& key) {
    const auto& actor = cashier.actor;
    const std::string cashierId = actor.accountId.value_or(std::string());
    const auto& cart = body.cart;

    db::WriteTransaction tx(db);
    soci::session& sql = *tx;
    if (auto stored = key ? storedAnswer(sql, cashierId, *key) : std::nullopt)
        return {std::move(*stored), true};

    const auto products = readCartProducts(sql, actor.tenantId, cart.items);
    const Business business = readBusiness(sql, actor.tenantId);

    double subtotal = 0;
    for (std::size_t i = 0; i < cart.items.size(); ++i)
        subtotal += products[i].sellingPrice * static_cast<double>(cart.items[i].quantity);
    const ChosenDiscount discount = chooseDiscount(
        cart.discountAmount, subtotal, catalogue::activeDiscountRules(sql, actor.tenantId));
    const SaleAmounts amounts =
        computeSaleAmounts(subtotal, discount.amount, business.taxRate, cart.consumptionCharge);
    requireRecordable(amounts);
    // What the sale actually took off: never more than the subtotal.
    const double discountApplied = std::min(discount.amount, subtotal);

    const bool cash = cart.paymentMethod == "CASH";
    if (cash && body.amountTendered < amounts.total)
        throw badInput("Amount tendered is less than the total due.");
    for (const auto& product : products)
        if (product.prescriptionOnly != 0 && !body.prescriptionRef)
            throw badInput("This sale includes a prescription-only item — enter a "
                           "prescription/doctor reference.");

    const std::string saleId = newId();
    const auto now = std::chrono::system_clock::now();
    const std::string createdAt = isoTime(now);
    // The day of the sale's own time, so that a sale just after midnight starts a new day.
    const double dailyTotal = round2(
        completedTotalOfDay(sql, cashierId, localDayOf(std::chrono::system_clock::to_time_t(now))) +
        amounts.total);

    Json items = Json::array();
    for (std::size_t i = 0; i < cart.items.size(); ++i) {
        const auto quantity = cart.items[i].quantity;
        items.push_back({{"productId", cart.items[i].productId},
                         {"name", products[i].name},
                         {"quantity", quantity},
                         {"unitPrice", products[i].sellingPrice},
                         {"lineTotal", products[i].sellingPrice * static_cast<double>(quantity)}});
    }
    const std::optional<double> tendered =
        cash ? std::optional<double>(body.amountTendered) : std::nullopt;
    const std::optional<double> change =
        cash ? std::optional<double>(round2(body.amountTendered - amounts.total)) : std::nullopt;
    const Json receipt{{"id", saleId},
                       {"items", items},
                       {"subtotal", subtotal},
                       {"discountAmount", discountApplied},
                       {"appliedDiscountRule", nullable(discount.ruleName)},
                       {"taxAmount", amounts.taxAmount},
                       {"consumptionCharge", amounts.consumptionCharge},
                       {"total", amounts.total},
                       {"paymentMethod", cart.paymentMethod},
                       {"amountTendered", tendered ? Json(*tendered) : Json(nullptr)},
                       {"changeDue", change ? Json(*change) : Json(nullptr)},
                       {"transferBank", nullable(cart.transferBank)},
                       {"prescriptionRef", nullable(body.prescriptionRef)},
                       {"cashierName", actor.name},
                       {"cashierDailyTotal", dailyTotal},
                       {"deviceId", nullable(actor.terminalId)},
                       {"createdAt", localIsoTime(std::chrono::system_clock::to_time_t(now))},
                       {"tenantName", business.name},
                       {"businessName", business.name},
                       {"companyPhone", business.phone.json()},
                       {"companyEmail", business.email.json()},
                       {"companyWebsite", business.website.json()},
                       {"returnPolicy", business.returnPolicy.json()},
                       {"currencySymbol", business.currencySymbol}};
    const std::string receiptText = receipt.dump(-1, ' ', false, Json::error_handler_t::replace);

    db::NullableText device(actor.terminalId);
    db::NullableText idempotencyKey(key);
    db::NullableText rule(discount.ruleName);
    db::NullableText bank(cart.transferBank);
    db::NullableText prescription(body.prescriptionRef);
    double tenderedValue = tendered.value_or(0), changeValue = change.value_or(0);
    soci::indicator tenderedInd = tendered ? soci::i_ok : soci::i_null;
    soci::indicator changeInd = change ? soci::i_ok : soci::i_null;
    sql << "INSERT INTO sales (id, tenant_id, cashier_id, cashier_name, cashier_staff_code, "
           "device_id, idempotency_key, subtotal, discount_amount, applied_discount_rule, "
           "tax_amount, consumption_charge, total, payment_method, amount_tendered, change_due, "
           "transfer_bank, prescription_ref, status, receipt, created_at) VALUES (:id, :t, :c, "
           ":cn, :code, :dev, :key, :sub, :disc, :rule, :tax, :charge, :total, :method, :tend, "
           ":change, :bank, :rx, 'COMPLETED', :receipt, :at)",
        soci::use(saleId), soci::use(actor.tenantId), soci::use(cashierId), soci::use(actor.name),
        soci::use(cashier.staffCode), soci::use(device.value, device.indicator),
        soci::use(idempotencyKey.value, idempotencyKey.indicator), soci::use(subtotal),
        soci::use(discountApplied), soci::use(rule.value, rule.indicator),
        soci::use(amounts.taxAmount), soci::use(amounts.consumptionCharge),
        soci::use(amounts.total), soci::use(cart.paymentMethod),
        soci::use(tenderedValue, tenderedInd), soci::use(changeValue, changeInd),
        soci::use(bank.value, bank.indicator),
        soci::use(prescription.value, prescription.indicator), soci::use(receiptText),
        soci::use(createdAt);

    storeLines(sql, saleId, cart.items, products);
    const auto negativeStock = takeStock(sql, cashier, cart.items, products);
    if (body.heldSaleId)
        sql << "DELETE FROM held_sales WHERE id = :id AND tenant_id = :t",
            soci::use(*body.heldSaleId), soci::use(actor.tenantId);
    for (const auto& text : negativeStock)
        activity::appendActivity(sql, actor, "STOCK_NEGATIVE", text);
    activity::appendActivity(sql, actor, "SALE_CREATE",
                             saleActivityText(amounts.total, cart.paymentMethod));
    tx.commit();
    return {Json{{"receipt", receipt}, {"appliedDiscountRule", receipt["appliedDiscountRule"]}},
            false};
}

} // namespace

CreatedSale createSale(db::Database& db, const Cashier& cashier, const SaleBody& body,
                       const std::optional<std::string>& idempotencyKey) {
    try {
        return recordSale(db, cashier, body, idempotencyKey);
    } catch (const soci::soci_error&) {
        // Two creates with one key that raced past the look-up: the UNIQUE constraint let only
        // one in, and the other answers with it.
        if (idempotencyKey) {
            auto sql = db.lease();
            if (auto stored =
                    storedAnswer(*sql, cashier.actor.accountId.value_or(""), *idempotencyKey))
                return {std::move(*stored), true};
        }
        throw;
    }
}

} // namespace brisklane::server::sales
