#include "components/centred_scroll.h"

#include <QHBoxLayout>
#include <QScrollArea>

namespace brisklane {

QScrollArea* centredScroll(QWidget* content, const QMargins& margins) {
    auto* holder = new QWidget;
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(margins);
    row->addStretch(1);
    // The large stretch lets the content grow to its maximum width before the sides take space.
    row->addWidget(content, 100, Qt::AlignVCenter);
    row->addStretch(1);

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(holder);
    return scroll;
}

} // namespace brisklane
