#pragma once

#include "api/json_fwd.h"

#include <QString>
#include <optional>

namespace brisklane {

/// One recorded staff action; `createdAt` is shown as sent.
struct ActivityLogEntry {
    QString actorName;
    QString action;
    std::optional<QString> terminalId;
    std::optional<QString> metadata;
    QString createdAt;

    static ActivityLogEntry fromJson(const Json& json);
};

} // namespace brisklane
