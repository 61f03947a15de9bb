#pragma once

#include "components/painted_rows_view.h"
#include "models/product.h"

namespace brisklane {

class ProductListModel;
class ThumbnailCache;

/// The products as one scrolling list of fixed-height rows, each with its photo, name, detail
/// line, price, stock badge and the "Edit" and (when allowed) "Delete" buttons, all painted by
/// one delegate: only the rows in sight cost anything, whatever the catalogue's size.
class ProductListView : public PaintedRowsView {
    Q_OBJECT
public:
    enum class RowButton { none, edit, remove };

    explicit ProductListView(QWidget* parent = nullptr);

    ProductListModel* productModel() const { return m_model; }
    ThumbnailCache* thumbnails() const { return m_thumbnails; }

    bool canDelete() const { return m_canDelete; }
    void setCanDelete(bool canDelete);

    /// A row's button in viewport coordinates; empty when the row has no such button.
    QRect buttonRect(int row, RowButton button) const;
    /// The button under the mouse, for painting its hover state.
    RowButton hoveredButton(int row) const;

signals:
    void editClicked(const brisklane::Product& product);
    void deleteClicked(const brisklane::Product& product);

protected:
    Hit hitAt(const QPoint& point) const override;
    void partClicked(Hit hit) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    ProductListModel* m_model;
    ThumbnailCache* m_thumbnails;
    bool m_canDelete = false;
};

} // namespace brisklane
