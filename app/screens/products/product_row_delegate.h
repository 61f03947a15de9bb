#pragma once

#include <QStyledItemDelegate>

namespace brisklane {

class ProductListView;

/// Paints one row of the products list from its model's roles, its photo from the view's
/// thumbnails, and its buttons in the view's hover state.
class ProductRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit ProductRowDelegate(ProductListView* view);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    ProductListView* m_view;
};

} // namespace brisklane
