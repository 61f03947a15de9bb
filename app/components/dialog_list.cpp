/*
 * Builds two pieces of a list dialog: the scroll area, which takes ownership of the list, and the
 * row with its closing button.
 */
#include "components/dialog_list.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>

namespace brisklane {

QWidget* dialogListScroll(QWidget* list, int maxHeight) {
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(list);
    scroll->setMaximumHeight(maxHeight);
    // The hint is read once, so the list must be filled first: with a `maxHeight` of 400, a
    // 250-high list gives a minimum of 250, a 900-high one 400.
    scroll->setMinimumHeight(qMin(maxHeight, list->sizeHint().height()));
    return scroll;
}

QLayout* dialogCloseRow(QDialog* dialog) {
    auto* close = new QPushButton(QStringLiteral("Close"));
    close->setObjectName(QStringLiteral("closeButton"));
    close->setAutoDefault(false);
    QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::reject);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(close);
    return row;
}

} // namespace brisklane
