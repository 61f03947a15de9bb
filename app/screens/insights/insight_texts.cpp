#include "screens/insights/insight_texts.h"

namespace brisklane {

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
