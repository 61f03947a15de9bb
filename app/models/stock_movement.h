#pragma once

#include "api/json_fwd.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace brisklane {

/// One change of a product's stock, as its history lists it.
struct StockMovement {
    /// One of wire::stockMovements.
    QString kind;
    double change = 0;
    double stockAfter = 0;
    std::optional<QString> note;
    QString actorName;
    QDateTime createdAt;

    static StockMovement fromJson(const Json& json);
    bool operator==(const StockMovement&) const = default;
};

/// The stock history an open product form shows: its product's movements, newest first, once
/// they are loaded, or why they could not be.
struct StockHistory {
    QString productId = {};
    std::optional<QList<StockMovement>> movements = {};
    std::optional<QString> error = {};

    bool operator==(const StockHistory&) const = default;
};

/// The words the till shows for a movement's kind ("Stock count" for COUNT); an unknown kind
/// shows as sent.
QString stockMovementKindLabel(const QString& kind);

} // namespace brisklane
