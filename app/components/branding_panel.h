#pragma once

#include "components/tech_grid_painter.h"

#include <QImage>
#include <QWidget>

class QLabel;

namespace brisklane {

/// One line of the brand panel: a small icon in the accent, then white text at 75 % opacity.
QWidget* featureRow(const QString& iconName, const QString& text, const QColor& accent,
                    QWidget* parent = nullptr);

/// The sign-in screen's brand side: a dark panel with the tech grid in the accent, the logo with an
/// accent glow, the title, a tagline and three feature rows. Title and logo stay empty until the
/// first setContent().
class BrandingPanel : public QWidget {
    Q_OBJECT
public:
    explicit BrandingPanel(const QColor& accent, QWidget* parent = nullptr);

    /// Updates what changed; the grid is redrawn only for a new accent.
    void setContent(const QString& title, const QImage& logo, const QColor& accent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuildFeatures();

    QLabel* m_logo;
    QLabel* m_title;
    QWidget* m_features;
    TechGridPainter m_grid;
};

} // namespace brisklane
