#pragma once

#include "api/json_fwd.h"

#include <QString>
#include <optional>

namespace brisklane {

/// A receipt printer known to the service.
struct PrinterConfig {
    QString id;
    QString name;
    QString type;
    std::optional<QString> host;
    std::optional<int> port;
    std::optional<QString> address;
    bool isDefault = false;

    static PrinterConfig fromJson(const Json& json);
};

} // namespace brisklane
