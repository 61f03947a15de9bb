#pragma once

#include "models/product.h"

#include <QListView>

namespace brisklane {

class ProductListModel;
class ThumbnailCache;

/// The products as one scrolling list of fixed-height rows, each with its photo, name, detail
/// line, price, stock badge and the "Edit" and (when allowed) "Delete" buttons, all painted by
/// one delegate: only the rows in sight cost anything, whatever the catalogue's size.
class ProductListView : public QListView {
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
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    struct Hit {
        int row = -1;
        RowButton button = RowButton::none;
        bool operator==(const Hit&) const = default;
    };
    Hit hitAt(const QPoint& point) const;
    void setHovered(Hit hit);

    ProductListModel* m_model;
    ThumbnailCache* m_thumbnails;
    bool m_canDelete = false;
    Hit m_hovered;
    Hit m_pressed;
};

} // namespace brisklane
