/*
 * Holds the rules for entering a delivery or a stock count: how a line starts, when the entry may
 * be sent and what is sent. The kind steers nearly every step, because a blank quantity is an
 * error in a delivery but means "not counted yet" in a count. Quantities and costs stay text until
 * they are checked or packed, and body relies on validationError having passed, as it would
 * otherwise send unreadable quantities as 0.
 */
#include "models/stock_entry_form.h"

#include "api/json.h"
#include "models/body_values.h"
#include "models/decimal_text.h"
#include "models/shortest_decimal.h"

#include <algorithm>

namespace brisklane {

namespace {

QString quotedName(const StockEntryLine& line) {
    return QStringLiteral("“") + line.name + QStringLiteral("”");
}

// Gives the parsed number only when it reaches the least allowed; unreadable and too small look
// the same to the caller.
std::optional<double> atLeast(const QString& text, double least) {
    const std::optional<double> value = parseDecimal(text);
    return value && *value >= least ? value : std::nullopt;
}

bool isBlank(const QString& text) {
    return text.trimmed().isEmpty();
}

// A cost price left blank or as it was keeps the product's own.
Json changedCost(const StockEntryLine& line) {
    // The exact comparison works because the prefilled text reads back as the same number: with a
    // cost price of 2.5, an untouched "2.5" gives null and "3" gives 3.
    const std::optional<double> cost = parseDecimal(line.cost);
    return cost && *cost != line.costPrice ? Json(*cost) : Json(nullptr);
}

// A quantity of 0.5 is refused and 1 passes. The cost may be blank, but once something is typed it
// must be a number, and 0 is accepted.
std::optional<QString> deliveryError(const StockEntryLine& line) {
    if (!atLeast(line.quantity, 1))
        return QStringLiteral("The quantity of ") + quotedName(line) +
               QStringLiteral(" must be a number of at least 1.");
    if (!isBlank(line.cost) && !atLeast(line.cost, 0))
        return QStringLiteral("The cost price of ") + quotedName(line) +
               QStringLiteral(" must be a number of 0 or more.");
    return std::nullopt;
}

// A counted 0 is a real result, meaning nothing was found, so only a blank quantity counts as not
// yet counted.
std::optional<QString> countError(const StockEntryLine& line) {
    if (!isBlank(line.quantity) && !atLeast(line.quantity, 0))
        return QStringLiteral("The counted quantity of ") + quotedName(line) +
               QStringLiteral(" must be a number of 0 or more.");
    return std::nullopt;
}

} // namespace

StockEntryLine StockEntryLine::of(const Product& product, StockEntryKind kind) {
    // A count starts blank, not at the known stock, so that lines nobody has counted can be told
    // apart and left out.
    const bool delivery = kind == StockEntryKind::delivery;
    return StockEntryLine{
        .productId = product.id,
        .name = product.name,
        .stock = product.stockQty,
        .costPrice = product.costPrice,
        .quantity = delivery ? QStringLiteral("1") : QString(),
        .cost = delivery ? shortestDecimalText(product.costPrice) : QString(),
    };
}

qsizetype StockEntryForm::lineOf(const QString& productId) const {
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines[i].productId == productId)
            return i;
    return -1;
}

// Deliveries report 0, which validationError depends on below. Text of spaces only also counts as
// blank.
qsizetype StockEntryForm::uncounted() const {
    if (kind != StockEntryKind::count)
        return 0;
    return std::count_if(lines.begin(), lines.end(),
                         [](const StockEntryLine& line) { return isBlank(line.quantity); });
}

std::optional<QString> StockEntryForm::validationError() const {
    if (lines.isEmpty())
        return QStringLiteral("Add at least one product: scan it or search for it by name.");
    // Lines are checked in their order, and the first faulty one supplies the message.
    for (const StockEntryLine& line : lines)
        if (auto error = kind == StockEntryKind::delivery ? deliveryError(line) : countError(line))
            return error;
    // Can hold only for a count, since a delivery gives 0 and the list is not empty by now. With
    // three lines, three blanks are refused, but two blanks and one figure pass.
    if (uncounted() == lines.size())
        return QStringLiteral("Type the counted quantity of at least one product.");
    return std::nullopt;
}

Json StockEntryForm::body() const {
    Json items = Json::array();
    for (const StockEntryLine& line : lines) {
        if (kind == StockEntryKind::delivery)
            items.push_back({{"productId", line.productId.toStdString()},
                             {"quantity", parseDecimal(line.quantity).value_or(0)},
                             {"costPrice", changedCost(line)}});
        else if (!isBlank(line.quantity))
            items.push_back({{"productId", line.productId.toStdString()},
                             {"countedQty", parseDecimal(line.quantity).value_or(0)}});
    }
    Json body = Json::object();
    // Only a delivery's body has the vendorId key; it is null when no vendor is chosen.
    if (kind == StockEntryKind::delivery)
        body["vendorId"] = textOrNull(vendorId);
    body["items"] = std::move(items);
    body["note"] = trimmedOrNull(note);
    return body;
}

std::optional<double> countDifference(const StockEntryLine& line) {
    // With 10 in stock, a count of 8 gives -2 and a count of 12 gives 2. The stock is the one
    // noted when the line was added, not a fresh figure.
    const std::optional<double> counted = parseDecimal(line.quantity);
    return counted ? std::optional(*counted - line.stock) : std::nullopt;
}

} // namespace brisklane
