#pragma once

#include <QImage>
#include <QString>
#include <optional>

namespace brisklane {

/// The image carried by a data URL ("data:<type>;base64,<payload>"): none for no text, a text that
/// does not start with "data:", a payload that is not Base64 or bytes that are not an image.
/// Only the piece after the last comma is read.
std::optional<QImage> imageFromDataUrl(const std::optional<QString>& text);

/// The media type for a picked image's file extension (any case); "image/png" when unknown.
QString mimeForImageExt(const QString& extension);

} // namespace brisklane
