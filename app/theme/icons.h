#pragma once

#include "theme/app_tokens.h"

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace brisklane {

/// The till's one icon set: stroke SVGs under :/assets/icons drawn in currentColor.

/// An icon drawn in a colour of whatever theme is current when it paints, so it follows palette
/// and brightness changes. `checkedRole` colours the checked (On) state when given.
QIcon themedIcon(const QString& name, TokenRole role, TokenRole checkedRole = nullptr);

/// An icon drawn in a fixed colour.
QIcon fixedIcon(const QString& name, const QColor& color);

/// The icon `name` in `color`, `size` logical pixels square, at the given device pixel ratio.
QPixmap iconPixmap(const QString& name, const QColor& color, int size, qreal devicePixelRatio = 1);

} // namespace brisklane
