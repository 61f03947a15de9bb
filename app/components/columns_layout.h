#pragma once

#include <QLayout>
#include <QList>

namespace brisklane {

/// Lays its items side by side in columns of equal width, as tall as the tallest, when every
/// column gets at least `minColumnWidth` and its item's minimum width; otherwise one under the
/// other at full width, so a row of cards stays readable in a narrow window.
class ColumnsLayout : public QLayout {
public:
    ColumnsLayout(int minColumnWidth, int spacing, QWidget* parent = nullptr);
    ~ColumnsLayout() override;

    /// Whether the items stand side by side in the given width.
    bool sideBySide(int width) const;

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;

    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

private:
    QList<QLayoutItem*> shownItems() const;
    int columnWidth(int areaWidth, qsizetype columns) const;
    /// Places the items in `rect` (only measures when `move` is false); gives the height used.
    int arrange(const QRect& rect, bool move) const;

    QList<QLayoutItem*> m_items;
    int m_minColumnWidth;
    int m_spacing;
};

} // namespace brisklane
