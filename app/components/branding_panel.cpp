/*
 * Builds the panel once, then lets setContent fill in title, logo and accent. The grid painter
 * holds the current accent, and the feature rows are made from it, so it must have the new accent
 * before the rows are rebuilt. The background and grid are painted by the panel itself, beneath
 * its child widgets, whose labels have transparent backgrounds to let them show through.
 */
#include "components/branding_panel.h"

#include "components/icon_label.h"
#include "components/logo.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace brisklane {

namespace {

const QColor panelColor = QColor::fromRgba(0xFF0B0E17);
constexpr int logoSize = 52;

// Gives complete declarations ending in a semicolon, so callers can append more. The opacity is
// written with two decimals: 0.6 becomes 0.60.
QString whiteAt(qreal opacity) {
    return QStringLiteral("color: rgba(255, 255, 255, %1); background: transparent;")
        .arg(QString::number(opacity, 'f', 2));
}

} // namespace

// Icon and label are created without a parent; adding them to the row's layout gives them one. The
// label takes all spare width and wraps within it.
QWidget* featureRow(const QString& iconName, const QString& text, const QColor& accent,
                    QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(new IconLabel(iconName, accent, 18), 0, Qt::AlignVCenter);
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    label->setStyleSheet(whiteAt(0.75) + QStringLiteral("font-size: 14px;"));
    layout->addWidget(label, 1);
    return row;
}

BrandingPanel::BrandingPanel(const QColor& accent, QWidget* parent)
    : QWidget(parent)
    , m_logo(new QLabel)
    , m_title(new QLabel)
    , m_features(new QWidget)
    , m_grid(accent) {
    setObjectName(QStringLiteral("brandingPanel"));
    m_logo->setFixedSize(logoSize, logoSize);
    auto* glow = new QGraphicsDropShadowEffect(m_logo);
    // Without an offset the shadow spreads evenly to all sides and reads as a glow.
    glow->setOffset(0, 0);
    glow->setBlurRadius(28);
    m_logo->setGraphicsEffect(glow);

    m_title->setWordWrap(true);
    m_title->setStyleSheet(QStringLiteral(
        "color: #FFFFFF; background: transparent; font-size: 30px; font-weight: 600;"));

    auto* tagline = new QLabel(QStringLiteral("One counter, one system — sales, stock, and staff\n"
                                              "accountability in a single access point."));
    tagline->setStyleSheet(whiteAt(0.60) + QStringLiteral("font-size: 15px;"));

    // Constructing the layout with the widget installs it there; from then on it is reached
    // through m_features->layout().
    new QVBoxLayout(m_features);
    m_features->layout()->setContentsMargins(0, 0, 0, 0);
    m_features->layout()->setSpacing(14);

    auto* column = new QVBoxLayout;
    column->setSpacing(0);
    column->addWidget(m_logo);
    column->addSpacing(28);
    column->addWidget(m_title);
    column->addSpacing(12);
    column->addWidget(tagline);
    column->addSpacing(36);
    column->addWidget(m_features);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(56, 48, 56, 48);
    // Equal stretches above and below keep the column centred vertically.
    outer->addStretch(1);
    outer->addLayout(column);
    outer->addStretch(1);

    // Comes last, as it needs both the layout of m_features and the accent in m_grid.
    rebuildFeatures();
}

void BrandingPanel::setContent(const QString& title, const QImage& logo, const QColor& accent) {
    m_title->setText(title);
    // The logo is scaled for the device pixel ratio at the time of this call.
    m_logo->setPixmap(roundedCover(logo, QSize(logoSize, logoSize), 14, devicePixelRatioF()));
    QColor glowColor = accent;
    glowColor.setAlphaF(0.35);
    // The cast relies on the constructor having installed a drop shadow; a different effect on the
    // logo would break it.
    static_cast<QGraphicsDropShadowEffect*>(m_logo->graphicsEffect())->setColor(glowColor);
    // The row icons take their colour when built, so a new accent means new rows as well as a new
    // grid. With the same accent the rows stay as they are.
    if (accent != m_grid.accent()) {
        m_grid.setAccent(accent);
        rebuildFeatures();
        update();
    }
}

// Empties the layout before filling it, so it serves both the first build and each later accent.
void BrandingPanel::rebuildFeatures() {
    QLayout* layout = m_features->layout();
    while (QLayoutItem* item = layout->takeAt(0)) {
        // A layout item does not own its widget, so both are deleted, the widget first because it
        // is reached through the item. takeAt() gives null once the layout is empty, which ends
        // the loop.
        delete item->widget();
        delete item;
    }
    const QColor accent = m_grid.accent();
    layout->addWidget(
        featureRow(QStringLiteral("bolt"),
                   QStringLiteral("Works fully offline — nothing waits on a connection"), accent));
    layout->addWidget(featureRow(
        QStringLiteral("fingerprint"),
        QStringLiteral("Every action is stamped with a staff ID and timestamp"), accent));
    layout->addWidget(featureRow(QStringLiteral("sync"),
                                 QStringLiteral("Syncs to the cloud dashboard when back online"),
                                 accent));
}

void BrandingPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The fill must come before the grid, which it would otherwise cover.
    p.fillRect(rect(), panelColor);
    m_grid.paint(p, size(), devicePixelRatioF());
}

} // namespace brisklane
