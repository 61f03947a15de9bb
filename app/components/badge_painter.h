#pragma once

#include "components/app_badge.h"
#include "theme/app_tokens.h"

#include <QFont>
#include <QRectF>
#include <utility>

class QPainter;

namespace brisklane {

/// A badge's text and background colours for its tone, as AppBadge shows them.
std::pair<QColor, QColor> badgeColours(BadgeTone tone, const AppTokens& tokens);

/// The small medium-weight type of a badge, made from a view's font.
QFont badgeFont(const QFont& base);

/// The width of a painted badge holding `label` in `font`.
qreal badgeWidth(const QString& label, const QFont& font);

/// Paints a badge as AppBadge looks, for views that draw their items themselves: a pill with
/// fully rounded ends filling `pill`, the label centred in it.
void paintBadge(QPainter& painter, const QRectF& pill, const QString& label, BadgeTone tone,
                const QFont& font, const AppTokens& tokens);

} // namespace brisklane
