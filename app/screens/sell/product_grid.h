#pragma once

#include "components/app_badge.h"
#include "models/product_catalogue.h"

#include <QAbstractListModel>
#include <QHash>
#include <QImage>
#include <QListView>
#include <optional>
#include <vector>

class QVariantAnimation;

namespace brisklane {

/// Not unlimited and nothing left: the card is dimmed and cannot be tapped.
bool isOutOfStock(const Product& product);

/// The stock pill of a card: "Out", or the whole number left with " left".
struct StockBadge {
    QString label;
    BadgeTone tone;
};

/// None for unlimited stock.
std::optional<StockBadge> stockBadgeOf(const Product& product);

/// The icon a card shows without a photo, chosen by the category's name.
QString categoryIconName(const std::optional<QString>& categoryName);

/// The products the grid shows, pointing into the catalogue they came from. Photos are decoded
/// once per catalogue and kept, so a repaint never decodes again.
class ProductGridModel : public QAbstractListModel {
    Q_OBJECT
public:
    /// The stock badge's label, empty for unlimited stock.
    static constexpr int badgeRole = Qt::UserRole + 1;

    explicit ProductGridModel(QObject* parent = nullptr);

    void setProducts(SharedCatalogue catalogue, std::vector<const Product*> products);
    const Product* productAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    /// The product's photo, or a null image when it has none or it does not decode.
    const QImage& photoOf(const Product& product) const;

private:
    SharedCatalogue m_catalogue;
    std::vector<const Product*> m_products;
    mutable QHash<const Product*, QImage> m_photos;
};

/// The sell screen's product cards: a fixed number of columns with 12-pixel gaps, each card
/// 0.82 times as wide as it is tall. It is as tall as its rows and never scrolls by itself.
class ProductGrid : public QListView {
    Q_OBJECT
public:
    static constexpr int gap = 12;
    static constexpr double cardRatio = 0.82;

    explicit ProductGrid(QWidget* parent = nullptr);

    ProductGridModel* productModel() const { return m_model; }
    void setProducts(SharedCatalogue catalogue, std::vector<const Product*> products);
    void setColumns(int columns);
    void setCurrencySymbol(const QString& symbol);
    const QString& currencySymbol() const { return m_symbol; }

    /// One card's cell: the card with half a gap around it.
    QSize cellSize() const { return m_cell; }
    /// The card's own rectangle within an item's cell.
    static QRect cardRect(const QRect& cell);
    /// 0 when not hovered, 1 when fully hovered, between while animating.
    qreal hoverProgress(int row) const { return m_hover.value(row, 0.0); }

    QModelIndex indexAt(const QPoint& point) const override;

signals:
    void productTapped(const brisklane::Product& product);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void relayout();
    void setHoveredRow(int row);
    void animateHover(int row, qreal target);
    void onClicked(const QModelIndex& index);

    ProductGridModel* m_model;
    QString m_symbol;
    int m_columns = 4;
    QSize m_cell;
    int m_hoveredRow = -1;
    QHash<int, qreal> m_hover;
    QHash<int, QVariantAnimation*> m_hoverAnimations;
};

} // namespace brisklane
