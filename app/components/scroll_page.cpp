#include "components/scroll_page.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace brisklane {

QVBoxLayout* makeScrollPage(QWidget* page) {
    page->setProperty("surfaceRole", "page");
    page->setAttribute(Qt::WA_StyledBackground);

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(28, 24, 28, 24);
    column->setSpacing(scrollPageSpacing);

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(content);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
    return column;
}

} // namespace brisklane
