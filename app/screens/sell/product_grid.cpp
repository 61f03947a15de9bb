/*
 * Shows products as a wrapping grid of tappable cards, using a list model, a painting delegate and
 * a view that handles size and hover. setProducts() feeds the model, and relayout() derives the
 * cell size and total height from the width and column count. The delegate asks the view for that
 * size and the hover progress, and the model for products and photos. Mouse moves start animations
 * that update m_hover by row and repaint the card, while a click on a product in stock ends in
 * productTapped(). Products are bare pointers, so the catalogue passed with them must be the one
 * they point into.
 */
#include "screens/sell/product_grid.h"

#include "components/badge_painter.h"
#include "components/data_url.h"
#include "components/money.h"
#include "theme/app_theme.h"
#include "theme/icons.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <QVariantAnimation>
#include <chrono>
#include <cmath>

namespace brisklane {

namespace {

constexpr int cardRadius = 12;
constexpr int cardPadding = 10;
constexpr int categoryIconSize = 30;
constexpr int tileBadgeHeight = 20;
constexpr int nameFontPx = 13;
constexpr int priceFontPx = 14;
// A photo larger than this on either side is scaled to cover a square of this size, so it sets the
// shorter side, not the longer: 1200 × 800 becomes 540 × 360.
constexpr int maxPhotoSide = 360;
constexpr std::chrono::milliseconds hoverDuration{120};

// Mixes each channel linearly, alpha included: t = 0 gives from, 1 gives to and 0.5 the midpoint.
// Keep t within 0 to 1, as nothing here clamps it.
QColor blend(const QColor& from, const QColor& to, qreal t) {
    return QColor::fromRgbF(static_cast<float>(from.redF() + (to.redF() - from.redF()) * t),
                            static_cast<float>(from.greenF() + (to.greenF() - from.greenF()) * t),
                            static_cast<float>(from.blueF() + (to.blueF() - from.blueF()) * t),
                            static_cast<float>(from.alphaF() + (to.alphaF() - from.alphaF()) * t));
}

QFont sizedFont(const QFont& base, int pixels, QFont::Weight weight) {
    QFont font = base;
    font.setPixelSize(pixels);
    font.setWeight(weight);
    return font;
}

// The name wrapped to the width, in at most two lines, the second cut with an ellipsis.
QStringList twoLines(const QString& text, const QFont& font, int width) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    QStringList lines;
    QTextLine first = layout.createLine();
    if (first.isValid()) {
        first.setLineWidth(width);
        lines << text.mid(first.textStart(), first.textLength()).trimmed();
        // The rest starts where the layout broke the first line, and trimming drops the space at
        // the break. It is elided as one piece, so a name needing three lines still yields two.
        const QString rest = text.mid(first.textStart() + first.textLength()).trimmed();
        if (!rest.isEmpty())
            lines << QFontMetrics(font).elidedText(rest, Qt::ElideRight, width);
    }
    layout.endLayout();
    return lines;
}

// The image scaled to cover the rectangle, centred and cropped.
void drawCover(QPainter& p, const QRectF& target, const QImage& image) {
    // Finds the covering size first, then maps the visible middle back to image pixels. A 400 ×
    // 200 image in a 100 × 100 target scales to 200 × 100, so sx and sy are 2 and the source is
    // the 200 × 200 square starting at x = 100.
    const QSizeF scaled =
        QSizeF(image.size()).scaled(target.size(), Qt::KeepAspectRatioByExpanding);
    const qreal sx = image.width() / scaled.width();
    const qreal sy = image.height() / scaled.height();
    const QRectF source((scaled.width() - target.width()) / 2 * sx,
                        (scaled.height() - target.height()) / 2 * sy, target.width() * sx,
                        target.height() * sy);
    p.drawImage(target, image, source);
}

/// Paints one product card from the grid's model and hover state.
class ProductCardDelegate : public QStyledItemDelegate {
public:
    explicit ProductCardDelegate(ProductGrid* grid)
        : QStyledItemDelegate(grid)
        , m_grid(grid) {}

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return m_grid->cellSize();
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // Reads the product directly instead of going through data(), since a card needs its
        // price, stock and photo as well as its name.
        const Product* product = m_grid->productModel()->productAt(index.row());
        if (!product)
            return;
        const AppTokens t = tokensOf();
        // The half-pixel inset centres a 1 px outline on the pixels, which keeps the straight
        // edges sharp.
        const QRectF card =
            QRectF(ProductGrid::cardRect(option.rect)).adjusted(0.5, 0.5, -0.5, -0.5);
        const qreal hover = m_grid->hoverProgress(index.row());

        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        // Set before anything is drawn, so the whole card fades, photo and badge included. The
        // restore() at the end undoes it for the next card.
        if (isOutOfStock(*product))
            painter->setOpacity(0.5);
        if (hover > 0)
            drawShadow(*painter, card, hover);

        painter->setPen(Qt::NoPen);
        painter->setBrush(t.surface);
        painter->drawRoundedRect(card, cardRadius, cardRadius);

        const QFont nameFont = sizedFont(option.font, nameFontPx, QFont::DemiBold);
        const QFont priceFont = sizedFont(option.font, priceFontPx, QFont::Bold);
        const int nameLine = QFontMetrics(nameFont).lineSpacing();
        // Room for two name lines is reserved even when the name needs one, so photos end at the
        // same height across a row. With a 16 px line the footer is 10 + 32 + 6 + 20 + 10 = 78 px,
        // and the image gets what is left.
        const qreal footer = cardPadding + 2 * nameLine + 6 + tileBadgeHeight + cardPadding;
        const QRectF imageArea(card.left(), card.top(), card.width(),
                               qMax<qreal>(0, card.height() - footer));
        drawImageArea(*painter, imageArea, *product, t);

        const int textWidth = static_cast<int>(card.width()) - 2 * cardPadding;
        const qreal textLeft = card.left() + cardPadding;
        qreal y = imageArea.bottom() + cardPadding;
        painter->setPen(t.text);
        painter->setFont(nameFont);
        for (const QString& line : twoLines(product->name, nameFont, textWidth)) {
            painter->drawText(QRectF(textLeft, y, textWidth, nameLine),
                              Qt::AlignLeft | Qt::AlignVCenter, line);
            y += nameLine;
        }

        const QRectF row(textLeft, card.bottom() - cardPadding - tileBadgeHeight, textWidth,
                         tileBadgeHeight);
        qreal priceWidth = row.width();
        // The badge is drawn first because its width decides how much room the price has. A 50 px
        // badge in a 150 px row leaves 150 - 50 - 6 = 94 px, and a longer price is elided.
        if (const auto badge = stockBadgeOf(*product))
            priceWidth -= drawBadge(*painter, row, *badge, option.font, t) + 6;
        painter->setFont(priceFont);
        painter->setPen(t.accent);
        const QString price = money(product->sellingPrice, m_grid->currencySymbol());
        painter->drawText(QRectF(row.left(), row.top(), priceWidth, row.height()),
                          Qt::AlignLeft | Qt::AlignVCenter,
                          QFontMetrics(priceFont).elidedText(price, Qt::ElideRight,
                                                             static_cast<int>(priceWidth)));

        // The outline comes last, since the photo would otherwise cover its upper part. Halfway
        // through a hover it is 1.2 px wide and midway between the border and accent colours.
        painter->setBrush(Qt::NoBrush);
        painter->setPen(QPen(blend(t.border, t.accent, hover), 1.0 + 0.4 * hover));
        painter->drawRoundedRect(card, cardRadius, cardRadius);
        painter->restore();
    }

private:
    static void drawShadow(QPainter& p, const QRectF& card, qreal hover) {
        p.setPen(Qt::NoPen);
        // Four faint layers, spread by 1.5, 3, 4.5 and 6 px and shifted 2 px down, overlap most
        // near the card, so the shadow fades outwards without a blur. Alpha follows hover and
        // reaches 10 of 255 per layer.
        for (int i = 1; i <= 4; ++i) {
            p.setBrush(QColor(0, 0, 0, static_cast<int>(std::lround(10 * hover))));
            const qreal spread = i * 1.5;
            p.drawRoundedRect(card.adjusted(-spread, -spread + 2, spread, spread + 2),
                              cardRadius + spread, cardRadius + spread);
        }
    }

    void drawImageArea(QPainter& p, const QRectF& area, const Product& product,
                       const AppTokens& t) const {
        QPainterPath clip;
        // The rounded rectangle and the plain one starting a radius lower merge into a shape with
        // round top corners and square bottom ones. Winding fill is needed because the default
        // odd-even rule would cut out their overlap.
        clip.setFillRule(Qt::WindingFill);
        clip.addRoundedRect(area, cardRadius, cardRadius);
        clip.addRect(area.adjusted(0, cardRadius, 0, 0));
        p.save();
        // Intersecting keeps the clip the painter already has, so a partly exposed card does not
        // paint outside it.
        p.setClipPath(clip, Qt::IntersectClip);
        // This reference points into the model's photo cache, which is cleared when another
        // catalogue is set, so do not keep it beyond the paint.
        const QImage& photo = m_grid->productModel()->photoOf(product);
        if (!photo.isNull()) {
            drawCover(p, area, photo);
        } else {
            p.fillRect(area, t.surfaceAlt);
            QColor iconColour = t.accent;
            iconColour.setAlphaF(0.55f);
            // The icon is requested at the device's pixel ratio to stay sharp on scaled displays,
            // while its position is worked out in logical pixels.
            const qreal dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
            const QPixmap icon = iconPixmap(categoryIconName(product.categoryName), iconColour,
                                            categoryIconSize, dpr);
            p.drawPixmap(QPointF(area.center().x() - categoryIconSize / 2.0,
                                 area.center().y() - categoryIconSize / 2.0),
                         icon);
        }
        p.restore();
    }

    // Draws the pill at the right of the row; gives its width.
    static qreal drawBadge(QPainter& p, const QRectF& row, const StockBadge& badge,
                           const QFont& base, const AppTokens& t) {
        const QFont font = badgeFont(base);
        const qreal width = badgeWidth(badge.label, font);
        paintBadge(p, QRectF(row.right() - width, row.top(), width, tileBadgeHeight), badge.label,
                   badge.tone, font, t);
        return width;
    }

    ProductGrid* m_grid;
};

} // namespace

// The one test for availability, shared by the badge, the fading, the item flags and the click
// handler. Negative stock counts as out, and unlimited stock makes the quantity irrelevant.
bool isOutOfStock(const Product& product) {
    return !product.unlimitedStock && product.stockQty <= 0;
}

std::optional<StockBadge> stockBadgeOf(const Product& product) {
    if (product.unlimitedStock)
        return std::nullopt;
    if (isOutOfStock(product))
        return StockBadge{QStringLiteral("Out"), BadgeTone::danger};
    const bool low = product.stockQty <= product.lowStockThreshold;
    return StockBadge{QString::number(std::llround(product.stockQty)) + QStringLiteral(" left"),
                      low ? BadgeTone::warning : BadgeTone::neutral};
}

// The match is exact and case-sensitive, so "drinks" gets the general "inventory" icon, as does a
// product without a category.
QString categoryIconName(const std::optional<QString>& categoryName) {
    static const QHash<QString, QString> icons{
        {QStringLiteral("Drinks"), QStringLiteral("drink")},
        {QStringLiteral("Food"), QStringLiteral("restaurant")},
        {QStringLiteral("Groceries"), QStringLiteral("basket")},
        {QStringLiteral("Toiletries"), QStringLiteral("soap")},
    };
    return icons.value(categoryName.value_or(QString()), QStringLiteral("inventory"));
}

ProductGridModel::ProductGridModel(QObject* parent)
    : QAbstractListModel(parent) {}

void ProductGridModel::setProducts(SharedCatalogue catalogue,
                                   std::vector<const Product*> products) {
    beginResetModel();
    // Photos are cached by product address, which means nothing in a different catalogue. Setting
    // another selection from the same catalogue, such as a filtered one, keeps the decoded photos.
    if (catalogue != m_catalogue)
        m_photos.clear();
    m_catalogue = std::move(catalogue);
    m_products = std::move(products);
    endResetModel();
}

// Returns null for a row out of range, including the -1 of an invalid index, so callers can pass
// index.row() unchecked and test the result.
const Product* ProductGridModel::productAt(int row) const {
    if (row < 0 || static_cast<std::size_t>(row) >= m_products.size())
        return nullptr;
    return m_products[static_cast<std::size_t>(row)];
}

int ProductGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_products.size());
}

QVariant ProductGridModel::data(const QModelIndex& index, int role) const {
    const Product* product = productAt(index.row());
    if (!product)
        return {};
    // The tooltip carries the full name, which the card may have cut short.
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return product->name;
    if (role == badgeRole) {
        const auto badge = stockBadgeOf(*product);
        return badge ? badge->label : QString();
    }
    return {};
}

// Without the enabled flag the view emits no click for the item, and mouseMoveEvent() gives it no
// hover effect.
Qt::ItemFlags ProductGridModel::flags(const QModelIndex& index) const {
    const Product* product = productAt(index.row());
    if (!product || isOutOfStock(*product))
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled;
}

const QImage& ProductGridModel::photoOf(const Product& product) const {
    auto cached = m_photos.constFind(&product);
    if (cached == m_photos.constEnd()) {
        // A missing or undecodable photo is cached as a null image, so it is not decoded again on
        // each repaint; the delegate then draws the category icon.
        QImage photo = imageFromDataUrl(product.imageUrl).value_or(QImage());
        // Kept small: a card never needs more, and a large catalogue may show many photos.
        if (photo.width() > maxPhotoSide || photo.height() > maxPhotoSide)
            photo = photo.scaled(maxPhotoSide, maxPhotoSide, Qt::KeepAspectRatioByExpanding,
                                 Qt::SmoothTransformation);
        cached = m_photos.insert(&product, photo);
    }
    return *cached;
}

ProductGrid::ProductGrid(QWidget* parent)
    : QListView(parent)
    , m_model(new ProductGridModel(this)) {
    setObjectName(QStringLiteral("productGrid"));
    setModel(m_model);
    // The view does not take ownership of a delegate, so the grid is passed as its parent to have
    // it deleted along with the grid.
    setItemDelegate(new ProductCardDelegate(this));
    setViewMode(QListView::ListMode);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setMovement(QListView::Static);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    // The grid does not scroll by itself: relayout() makes it tall enough for all its rows. With
    // both bars off, a change of height cannot alter the viewport width either.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Without tracking, move events would arrive just while a button is held, and hovering would
    // do nothing.
    setMouseTracking(true);
    setAttribute(Qt::WA_TranslucentBackground);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QListView { background: transparent; border: none; }"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(this, &QAbstractItemView::clicked, this, &ProductGrid::onClicked);
    relayout();
}

void ProductGrid::setProducts(SharedCatalogue catalogue, std::vector<const Product*> products) {
    // Hover state is kept by row, and the new list may put another product in that row, so all of
    // it is dropped before the model changes.
    for (QVariantAnimation* animation : std::as_const(m_hoverAnimations))
        animation->deleteLater();
    m_hoverAnimations.clear();
    m_hover.clear();
    m_hoveredRow = -1;
    m_model->setProducts(std::move(catalogue), std::move(products));
    relayout();
}

// columns must be at least 1, because relayout() divides by it.
void ProductGrid::setColumns(int columns) {
    if (columns == m_columns)
        return;
    m_columns = columns;
    relayout();
}

void ProductGrid::setCurrencySymbol(const QString& symbol) {
    if (symbol == m_symbol)
        return;
    m_symbol = symbol;
    // A repaint is enough, as cell sizes do not depend on the price text.
    viewport()->update();
}

// Takes half the gap off each side, so two neighbouring cards end up a full gap apart. The
// delegate and indexAt() both use it, which keeps the painted and the tappable area the same.
QRect ProductGrid::cardRect(const QRect& cell) {
    const int half = gap / 2;
    return cell.adjusted(half, half, -half, -half);
}

// Makes the gaps between cards belong to no item. The base view looks up clicks through this
// override too, so a click in a gap taps nothing.
QModelIndex ProductGrid::indexAt(const QPoint& point) const {
    const QModelIndex index = QListView::indexAt(point);
    if (index.isValid() && !cardRect(visualRect(index)).contains(point))
        return {};
    return index;
}

void ProductGrid::resizeEvent(QResizeEvent* event) {
    // The base class goes first, and relayout() then measures the viewport. Its setFixedHeight()
    // may cause another resize, but that settles because the cell size depends on the width alone.
    QListView::resizeEvent(event);
    relayout();
}

// Cells divide the width exactly, so every row holds the set number of cards.
void ProductGrid::relayout() {
    // One pixel short of the width: the view wraps a row that reaches its edge exactly.
    const int cellWidth = qMax(gap + 1, (viewport()->width() - 1) / m_columns);
    const int cardWidth = cellWidth - gap;
    const int cellHeight = static_cast<int>(std::lround(cardWidth / cardRatio)) + gap;
    const QSize cell(cellWidth, cellHeight);
    // Rounds up to whole rows: 9 products in 4 columns give (9 + 3) / 4 = 3. An empty model gives
    // 0 rows and so a height of 0.
    const int rows = (m_model->rowCount() + m_columns - 1) / m_columns;
    // Items are laid out again just when the cell size differs, while the height below is set
    // regardless, since the number of products may have changed on its own.
    if (cell != m_cell) {
        m_cell = cell;
        scheduleDelayedItemsLayout();
    }
    setFixedHeight(rows * cellHeight);
}

void ProductGrid::mouseMoveEvent(QMouseEvent* event) {
    QListView::mouseMoveEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    const bool tappable = index.isValid() && (index.flags() & Qt::ItemIsEnabled);
    setHoveredRow(tappable ? index.row() : -1);
}

void ProductGrid::leaveEvent(QEvent* event) {
    QListView::leaveEvent(event);
    setHoveredRow(-1);
}

// Takes -1 for no card. The old card fades out while the new one fades in, so two animations can
// run side by side; repeated moves over the same card return early and do not restart its
// animation.
void ProductGrid::setHoveredRow(int row) {
    if (row == m_hoveredRow)
        return;
    if (m_hoveredRow >= 0)
        animateHover(m_hoveredRow, 0);
    m_hoveredRow = row;
    if (row >= 0)
        animateHover(row, 1);
    viewport()->setCursor(row >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void ProductGrid::animateHover(int row, qreal target) {
    // An animation stopped midway does not emit finished(), so its cleanup handler will not run
    // and it has to be deleted here.
    if (QVariantAnimation* running = m_hoverAnimations.take(row)) {
        running->stop();
        running->deleteLater();
    }
    auto* animation = new QVariantAnimation(this);
    animation->setDuration(static_cast<int>(hoverDuration.count()));
    // Starting from the present progress avoids a jump when the pointer turns back: a card left at
    // 0.4 fades from 0.4 to 0.
    animation->setStartValue(hoverProgress(row));
    animation->setEndValue(target);
    connect(animation, &QVariantAnimation::valueChanged, this, [this, row](const QVariant& value) {
        m_hover[row] = value.toReal();
        viewport()->update(visualRect(m_model->index(row)));
    });
    connect(animation, &QVariantAnimation::finished, this, [this, row, animation] {
        // Removes the entry just when it still refers to this animation, so a newer one for the
        // same row stays registered.
        if (m_hoverAnimations.value(row) == animation)
            m_hoverAnimations.remove(row);
        animation->deleteLater();
    });
    m_hoverAnimations.insert(row, animation);
    animation->start();
}

// Checks the stock again before emitting, so the signal does not rely on the item flags alone.
void ProductGrid::onClicked(const QModelIndex& index) {
    const Product* product = m_model->productAt(index.row());
    if (product && !isOutOfStock(*product))
        emit productTapped(*product);
}

} // namespace brisklane
