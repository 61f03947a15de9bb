/*
 * Decodes images held in data URL text, where each failing step ends in an empty optional, and
 * maps file extensions to media types.
 */
#include "components/data_url.h"

#include <QByteArray>

namespace brisklane {

std::optional<QImage> imageFromDataUrl(const std::optional<QString>& text) {
    if (!text || !text->startsWith(QLatin1String("data:")))
        return std::nullopt;
    // Base64 contains no comma, so the last section is the whole payload:
    // "data:image/png;base64,AAAA" gives "AAAA". Without a comma the whole text is kept, and
    // decoding then aborts on its colon.
    const QString payload = text->section(QLatin1Char(','), -1);
    const auto decoded =
        QByteArray::fromBase64Encoding(payload.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    QImage image = QImage::fromData(*decoded);
    if (image.isNull())
        return std::nullopt;
    image.setDevicePixelRatio(1);
    return image;
}

QString mimeForImageExt(const QString& extension) {
    const QString ext = extension.toLower();
    if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg"))
        return QStringLiteral("image/jpeg");
    if (ext == QLatin1String("gif"))
        return QStringLiteral("image/gif");
    if (ext == QLatin1String("webp"))
        return QStringLiteral("image/webp");
    return QStringLiteral("image/png");
}

} // namespace brisklane
