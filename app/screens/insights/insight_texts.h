#pragma once

#include "components/app_badge.h"
#include "models/insight_figures.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace brisklane {

/// The text and tone of a change badge: "+" before a number of 0 or more (success), the number
/// with its minus sign otherwise (danger), then "%".
struct ChangeBadge {
    QString text;
    BadgeTone tone;
};
ChangeBadge changeBadge(const SentNumber& percent);

/// "last sold " and the moment in local time as YYYY-MM-DD HH:MM, or "never sold".
QString lastSoldText(const std::optional<QDateTime>& lastSoldAt);

} // namespace brisklane
