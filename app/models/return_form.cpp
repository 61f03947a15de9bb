/*
 * Carries a return from a recorded sale to the request body that reports it. forSale copies the
 * sale's lines, each with its units still out, and the amounts a refund is computed from. The
 * fields are public and may change afterwards, so refund, validationError and body work from their
 * current values on each call. Lines of one product count as a single pool of units in both the
 * refund and the check. body sends the chosen lines unchecked, so validationError has to be asked
 * first.
 */
#include "models/return_form.h"

#include "api/json.h"
#include "common/wire_texts.h"
#include "components/whole_number.h"
#include "models/body_values.h"

#include <algorithm>
#include <map>

namespace brisklane {

namespace {

// What the chosen units are worth, taken as the service takes them: each chosen line's units
// come off the lines of its product still out, in line order; and whether none is out after.
struct ChosenUnits {
    double goodsValue = 0;
    bool returnsTheRest = false;
};

ChosenUnits takeChosen(const QList<ReturnFormLine>& lines) {
    QList<double> out;
    for (const ReturnFormLine& line : lines)
        out.push_back(line.left);
    ChosenUnits chosen;
    // Units are priced by the line they come off, not the line they were chosen on. With 1 left at
    // 100 and 2 left at 80 of one product, choosing 2 on the second line takes 1 at 100 and 1 at
    // 80: 180, not 160. `out` is shared by the whole loop, so no unit is valued twice, and units
    // beyond what is out add nothing.
    for (const ReturnFormLine& line : lines) {
        double back = line.quantity;
        for (qsizetype i = 0; i < lines.size() && back > 0; ++i) {
            if (lines[i].productId != line.productId || out[i] <= 0)
                continue;
            const double taken = std::min(back, out[i]);
            out[i] -= taken;
            back -= taken;
            chosen.goodsValue += lines[i].unitPrice * taken;
        }
    }
    chosen.returnsTheRest =
        std::all_of(out.begin(), out.end(), [](double units) { return units <= 0; });
    return chosen;
}

bool isSaleMethod(const QString& method) {
    return std::find(wire::payments::ofSale.begin(), wire::payments::ofSale.end(),
                     method.toStdString()) != wire::payments::ofSale.end();
}

} // namespace

ReturnForm ReturnForm::forSale(const SaleRecord& sale) {
    ReturnForm form;
    const QList<double> left = sale.unitsLeft();
    for (qsizetype i = 0; i < sale.items.size(); ++i) {
        const SaleLine& line = sale.items[i];
        // unitsLeft gives one entry per sale line in the same order, which is what lets left[i]
        // belong to items[i].
        form.lines.push_back({.productId = line.productId,
                              .name = line.name,
                              .unitPrice = line.unitPrice,
                              .sold = line.units,
                              .left = left[i]});
    }
    form.basis = {.subtotal = sale.subtotal,
                  .total = sale.total,
                  .consumptionCharge = sale.consumptionCharge,
                  .refundedBefore = sale.refundedTotal};
    form.reason = QString::fromLatin1(wire::returnReasons::changedMind);
    form.refundMethod = isSaleMethod(sale.paymentMethod)
                            ? sale.paymentMethod
                            : QString::fromLatin1(wire::payments::cash);
    return form;
}

double ReturnForm::refund() const {
    const bool anyChosen = std::any_of(
        lines.begin(), lines.end(), [](const ReturnFormLine& line) { return line.quantity > 0; });
    // When no line has units left, takeChosen reports the rest as returned even with nothing
    // chosen, so that case must end here.
    if (!anyChosen)
        return 0;
    const ChosenUnits chosen = takeChosen(lines);
    return computeRefund(basis, chosen.goodsValue, chosen.returnsTheRest);
}

std::optional<QString> ReturnForm::validationError() const {
    std::map<QString, double> asked, out;
    for (const ReturnFormLine& line : lines) {
        asked[line.productId] += line.quantity;
        out[line.productId] += line.left;
    }
    // Compared per product, as takeChosen takes the units: with 1 and 2 left on two lines of a
    // product, 3 on the first line passes and 4 fails.
    for (const ReturnFormLine& line : lines)
        if (asked[line.productId] > out[line.productId])
            return QStringLiteral("You can return at most %1 of “%2”.")
                .arg(wholeNumberText(out[line.productId]), line.name);
    if (std::all_of(asked.begin(), asked.end(),
                    [](const auto& entry) { return entry.second <= 0; }))
        return QStringLiteral("Choose at least one item to return.");
    if (reason == QLatin1String(wire::returnReasons::other) && note.trimmed().isEmpty())
        return QStringLiteral("Add a note to say why the goods came back.");
    return std::nullopt;
}

Json ReturnForm::body() const {
    Json items = Json::array();
    for (const ReturnFormLine& line : lines)
        if (line.quantity > 0)
            items.push_back({{"productId", line.productId.toStdString()},
                             {"quantity", line.quantity},
                             {"restock", line.restock}});
    Json body = Json::object();
    body["items"] = std::move(items);
    body["reason"] = reason.toStdString();
    body["note"] = trimmedOrNull(note);
    body["refundMethod"] = refundMethod.toStdString();
    return body;
}

} // namespace brisklane
