#pragma once

#include <QStyledItemDelegate>

namespace brisklane {

class SalesListView;

/// Paints one row of the sales list from its model's roles, in the view's hover state.
class SaleRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit SaleRowDelegate(SalesListView* view);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    SalesListView* m_view;
};

} // namespace brisklane
