/*
 * Fills the page with a styled background and centres one spinner on it.
 */
#include "root/splash_screen.h"

#include "components/spinner.h"

#include <QVBoxLayout>

namespace brisklane {

SplashScreen::SplashScreen(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("splashScreen"));
    setProperty("surfaceRole", "page");
    // Without this a QWidget subclass paints no style sheet background.
    setAttribute(Qt::WA_StyledBackground);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new Spinner(36), 0, Qt::AlignCenter);
}

} // namespace brisklane
