#include "components/busy_bar.h"

#include <QProgressBar>

namespace brisklane {

QProgressBar* busyBar(QWidget* parent) {
    auto* bar = new QProgressBar(parent);
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setFixedHeight(4);
    // Through the palette the theme sets, so it follows every theme change.
    bar->setStyleSheet(QStringLiteral(
        "QProgressBar { border: none; border-radius: 2px; background: palette(midlight); }"
        "QProgressBar::chunk { border-radius: 2px; background: palette(highlight); }"));
    return bar;
}

} // namespace brisklane
