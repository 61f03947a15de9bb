#include "root/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace brisklane {

namespace {

// The window manager's title bar and borders come on top of the window's own size.
constexpr int frameAllowance = 40;

} // namespace

std::optional<QRect> windowPlacement(QSize natural, QRect available) {
    if (natural.width() > available.width() ||
        natural.height() + frameAllowance > available.height())
        return std::nullopt;
    QRect placed({}, natural);
    placed.moveCenter(available.center());
    placed.moveTop(placed.top() + frameAllowance / 2);
    return placed;
}

void showWithinScreen(QWidget& window, QSize natural) {
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect({}, natural);
    const auto placed = windowPlacement(natural, available);
    if (!placed) {
        // The available area itself first, for a desktop whose window manager does not maximise.
        window.setGeometry(available);
        window.showMaximized();
        return;
    }
    window.setGeometry(*placed);
    window.show();
}

} // namespace brisklane
