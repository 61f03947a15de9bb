#pragma once

#include "api/json_fwd.h"

#include <QString>

namespace brisklane {

/// A product category.
struct Category {
    QString id;
    QString name;

    static Category fromJson(const Json& json);
};

} // namespace brisklane
