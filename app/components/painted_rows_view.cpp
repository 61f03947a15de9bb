/*
 * Adds hover and click tracking to a list view through hits, the results of hitAt for a mouse
 * position. Moving updates the hovered hit, pressing remembers one, and releasing calls
 * partClicked only if the position still gives the same hit. The press, move and release handlers
 * accept their events without passing them to QListView, so its own handling of them does not run.
 */
#include "components/painted_rows_view.h"

#include <QMouseEvent>
#include <utility>

namespace brisklane {

PaintedRowsView::PaintedRowsView(QWidget* parent)
    : QListView(parent) {
    // Every row is as tall as the first: the view never measures the other rows.
    setUniformItemSizes(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    // Without tracking, move events would arrive only while a button is held.
    setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QListView { background: transparent; border: none; }"));
}

void PaintedRowsView::forgetMouse() {
    setHovered({});
    m_pressed = {};
}

void PaintedRowsView::setHovered(Hit hit) {
    if (hit == m_hovered)
        return;
    // Repaints the row being left and the one being entered, skipping negative rows, which mean no
    // row. update() only schedules the painting, so m_hovered can be assigned afterwards.
    for (const int row : {m_hovered.row, hit.row})
        if (row >= 0)
            viewport()->update(visualRect(model()->index(row, 0)));
    m_hovered = hit;
    viewport()->setCursor(hit.row >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void PaintedRowsView::mousePressEvent(QMouseEvent* event) {
    m_pressed = event->button() == Qt::LeftButton ? hitAt(event->position().toPoint()) : Hit{};
    event->accept();
}

void PaintedRowsView::mouseReleaseEvent(QMouseEvent* event) {
    // Cleared before partClicked runs, and on the release of any button, so one press leads to at
    // most one click.
    const Hit pressed = std::exchange(m_pressed, Hit{});
    event->accept();
    if (event->button() == Qt::LeftButton && pressed.row >= 0 &&
        hitAt(event->position().toPoint()) == pressed)
        partClicked(pressed);
}

void PaintedRowsView::mouseMoveEvent(QMouseEvent* event) {
    setHovered(hitAt(event->position().toPoint()));
    event->accept();
}

void PaintedRowsView::leaveEvent(QEvent* event) {
    QListView::leaveEvent(event);
    setHovered({});
}

} // namespace brisklane
