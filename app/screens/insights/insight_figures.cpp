#include "screens/insights/insight_figures.h"

#include "models/record_list.h"

namespace brisklane {

using namespace reading;

namespace {

const Json& member(const Json& object, std::string_view key) {
    requireObject(object);
    const auto found = object.find(key);
    if (found == object.end())
        fail(key, rule::required);
    return *found;
}

SentNumber sentNumber(const Json& value, std::string_view key) {
    if (!value.is_number())
        fail(key, rule::number);
    return {value.get<double>(), QString::fromStdString(value.dump())};
}

SentNumber requiredNumber(const Json& object, std::string_view key) {
    return sentNumber(member(object, key), key);
}

std::optional<SentNumber> numberOrNone(const Json& object, std::string_view key) {
    requireObject(object);
    const auto found = object.find(key);
    if (found == object.end() || found->is_null())
        return std::nullopt;
    return sentNumber(*found, key);
}

std::optional<QDateTime> momentOrNone(const Json& object, std::string_view key) {
    const std::optional<QString> written = textOrNone(object, key);
    if (!written)
        return std::nullopt;
    const QDateTime moment = QDateTime::fromString(*written, Qt::ISODateWithMs);
    if (!moment.isValid())
        fail(key, "must be an ISO 8601 date and time");
    return moment;
}

} // namespace

DayFigures DayFigures::fromJson(const Json& json) {
    return {
        .grossSales = requiredNumber(json, "grossSales").value,
        .profit = requiredNumber(json, "profit").value,
        .transactionCount = requiredNumber(json, "transactionCount"),
    };
}

InsightsOverview InsightsOverview::fromJson(const Json& json) {
    const Json& change = member(json, "percentChange");
    return {
        .today = DayFigures::fromJson(member(json, "today")),
        .yesterday = DayFigures::fromJson(member(json, "yesterday")),
        .salesChange = numberOrNone(change, "sales"),
        .profitChange = numberOrNone(change, "profit"),
    };
}

ProductSales ProductSales::fromJson(const Json& json) {
    requireObject(json);
    return {
        .name = text(json, "name"),
        .qtySold = requiredNumber(json, "qtySold"),
        .lastSoldAt = momentOrNone(json, "lastSoldAt"),
    };
}

LowStockLine LowStockLine::fromJson(const Json& json) {
    requireObject(json);
    return {.name = text(json, "name"), .stockQty = requiredNumber(json, "stockQty")};
}

ProductInsights ProductInsights::fromJson(const Json& json) {
    return {
        .topProducts = recordsFrom<ProductSales>(json, "topProducts"),
        .lowDemand = recordsFrom<ProductSales>(json, "lowDemand"),
        .lowStock = recordsFrom<LowStockLine>(json, "lowStock"),
    };
}

ChangeBadge changeBadge(const SentNumber& percent) {
    if (percent.value >= 0)
        return {QStringLiteral("+") + percent.text + QStringLiteral("%"), BadgeTone::success};
    return {percent.text + QStringLiteral("%"), BadgeTone::danger};
}

QString lastSoldText(const std::optional<QDateTime>& lastSoldAt) {
    if (!lastSoldAt)
        return QStringLiteral("never sold");
    return QStringLiteral("last sold ") +
           lastSoldAt->toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

} // namespace brisklane
