#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>
#include <optional>

namespace brisklane {

/// The application's own icon image (assets/icon/icon.png).
QImage appIconImage();

/// The business logo from its data URL, or the application's icon when there is none or it
/// does not decode.
QImage logoOrAppIcon(const std::optional<QString>& logoDataUrl);

/// The image scaled to cover `size`, cropped to it and clipped to rounded corners.
QPixmap roundedCover(const QImage& image, QSize size, qreal radius, qreal devicePixelRatio = 1);

} // namespace brisklane
