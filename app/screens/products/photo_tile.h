#pragma once

#include <QAbstractButton>
#include <QImage>
#include <QPixmap>

namespace brisklane {

/// The product form's photo picker tile: the photo cropped to fill the square with rounded
/// corners, or an add-photo icon while there is none. Clicking it asks for a photo.
class PhotoTile : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int side = 72;

    explicit PhotoTile(QWidget* parent = nullptr);

    /// A null image shows the add-photo icon.
    void setImage(const QImage& image);
    bool showsPhoto() const { return !m_image.isNull(); }

    QSize sizeHint() const override { return {side, side}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_image;
    /// The photo as painted, made again only when the image or the pixel density changes.
    QPixmap m_cover;
};

} // namespace brisklane
