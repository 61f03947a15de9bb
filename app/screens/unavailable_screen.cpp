/*
 * Fills the page with a header made of the given title and a fixed notice; the stretch below keeps
 * the header at the top.
 */
#include "screens/unavailable_screen.h"

#include "components/page_header.h"

#include <QVBoxLayout>

namespace brisklane {

UnavailableScreen::UnavailableScreen(const QString& title, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("unavailableScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 28, 32, 28);
    layout->addWidget(new PageHeader(title, QStringLiteral("This screen is not available yet.")));
    layout->addStretch(1);
}

} // namespace brisklane
