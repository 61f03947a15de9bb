/*
 * One routine, arrange, both measures and places, so the height promised by heightForWidth is the
 * height setGeometry uses. Both first ask sideBySide whether every column would be wide enough.
 * All sizes are computed from the shown items only, so a hidden card leaves neither a column nor a
 * gap.
 */
#include "components/columns_layout.h"

#include <QWidget>
#include <algorithm>

namespace brisklane {

namespace {

// The height an item needs at this width, never below its minimum. Wrapping content answers by
// width; the rest uses its size hint.
int heightAt(const QLayoutItem* item, int width) {
    const int wanted =
        item->hasHeightForWidth() ? item->heightForWidth(width) : item->sizeHint().height();
    return std::max(wanted, item->minimumSize().height());
}

} // namespace

ColumnsLayout::ColumnsLayout(int minColumnWidth, int spacing, QWidget* parent)
    : QLayout(parent)
    , m_minColumnWidth(minColumnWidth)
    , m_spacing(spacing) {
    setContentsMargins(0, 0, 0, 0);
}

ColumnsLayout::~ColumnsLayout() {
    // The layout owns its items, but deleting them leaves their widgets to the parent widget.
    qDeleteAll(m_items);
}

void ColumnsLayout::addItem(QLayoutItem* item) {
    m_items.append(item);
}

int ColumnsLayout::count() const {
    return static_cast<int>(m_items.size());
}

QLayoutItem* ColumnsLayout::itemAt(int index) const {
    // QLayout's users walk the items until they get null, so an index past the end must give null,
    // as value() does.
    return m_items.value(index);
}

QLayoutItem* ColumnsLayout::takeAt(int index) {
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

Qt::Orientations ColumnsLayout::expandingDirections() const {
    return {};
}

bool ColumnsLayout::hasHeightForWidth() const {
    return true;
}

int ColumnsLayout::heightForWidth(int width) const {
    return arrange(QRect(0, 0, width, 0), false);
}

// Only the widest item counts, not the sum of them, so a window can shrink far enough for the
// items to stack.
QSize ColumnsLayout::minimumSize() const {
    QSize size;
    for (const QLayoutItem* item : shownItems())
        size = size.expandedTo(item->minimumSize());
    const QMargins margins = contentsMargins();
    return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

// The preferred width puts all items in one row: three of 200 with a spacing of 16 ask for 632
// plus margins. The height is what that width then needs, which may already be the stacked one.
QSize ColumnsLayout::sizeHint() const {
    const QList<QLayoutItem*> shown = shownItems();
    int width = 0;
    for (const QLayoutItem* item : shown)
        width += item->sizeHint().width();
    const QMargins margins = contentsMargins();
    width += m_spacing * static_cast<int>(std::max<qsizetype>(shown.size() - 1, 0)) +
             margins.left() + margins.right();
    return {width, heightForWidth(width)};
}

void ColumnsLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

// Takes the full width, margins included. With fewer than two shown items there is nothing to
// stack, so the answer is true even when the width is too small.
bool ColumnsLayout::sideBySide(int width) const {
    const QList<QLayoutItem*> shown = shownItems();
    if (shown.size() < 2)
        return true;
    const QMargins margins = contentsMargins();
    const int column = columnWidth(width - margins.left() - margins.right(), shown.size());
    return column >= m_minColumnWidth &&
           std::all_of(shown.begin(), shown.end(), [column](const QLayoutItem* item) {
               return column >= item->minimumSize().width();
           });
}

QList<QLayoutItem*> ColumnsLayout::shownItems() const {
    QList<QLayoutItem*> shown;
    for (QLayoutItem* item : m_items)
        if (!item->isEmpty())
            shown.append(item);
    return shown;
}

int ColumnsLayout::columnWidth(int areaWidth, qsizetype columns) const {
    // At least one column, so that a layout with nothing shown does not divide by zero.
    const int count = static_cast<int>(std::max<qsizetype>(columns, 1));
    // The gaps come off first: 632 wide with three columns and a spacing of 16 gives (632 - 32) /
    // 3 = 200. Any remainder is dropped.
    return (areaWidth - m_spacing * (count - 1)) / count;
}

int ColumnsLayout::arrange(const QRect& rect, bool move) const {
    const QList<QLayoutItem*> shown = shownItems();
    const QMargins margins = contentsMargins();
    const QRect area = rect.marginsRemoved(margins);
    int used = 0;
    // Passes the width with its margins, because sideBySide subtracts them itself.
    if (sideBySide(rect.width())) {
        const int column = columnWidth(area.width(), shown.size());
        for (const QLayoutItem* item : shown)
            used = std::max(used, heightAt(item, column));
        int x = area.x();
        // When only measuring, the loop does not run; the tallest height is already known.
        for (qsizetype i = 0; move && i < shown.size(); ++i) {
            // The last column takes what rounding left over, so the row ends flush.
            const int width = i + 1 == shown.size() ? area.right() + 1 - x : column;
            // Every item gets the tallest height, so the cards end level. In an area 100 wide with
            // a spacing of 10, three columns of 26 start at 0, 36 and 72, and the last one gets
            // 28.
            shown[i]->setGeometry(QRect(x, area.y(), width, used));
            x += column + m_spacing;
        }
    } else {
        for (QLayoutItem* item : shown) {
            // The gap goes before each item once some height is used, so none trails after the
            // last.
            if (used > 0)
                used += m_spacing;
            const int height = heightAt(item, area.width());
            if (move)
                item->setGeometry(QRect(area.x(), area.y() + used, area.width(), height));
            used += height;
        }
    }
    // Height actually needed, margins included; it does not depend on the height of rect.
    return used + margins.top() + margins.bottom();
}

} // namespace brisklane
