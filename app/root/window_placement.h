#pragma once

#include <QRect>
#include <QSize>
#include <optional>

class QWidget;

namespace brisklane {

/// The size the till's window opens at when the screen has room for it.
inline constexpr QSize naturalWindowSize{1280, 800};

/// Where a window of `natural` size opens within a screen's available area: centred in it, or
/// nothing when it does not fit and the window should open maximised instead.
std::optional<QRect> windowPlacement(QSize natural, QRect available);

/// Shows the window at its natural size within its screen's available area, maximised when that
/// area is smaller, so that nothing of it (a Sign out button, a Create button) lies off screen.
void showWithinScreen(QWidget& window, QSize natural = naturalWindowSize);

} // namespace brisklane
