/*
 * Makes rounded thumbnails off the calling thread and keeps them by key. An ask for a key neither
 * kept nor pending queues a job on a small pool; the job decodes and scales the photo, then posts
 * the image back to this object's thread, where deliver() stores it and emits ready(). Workers
 * touch no member data, so the cache, the pending set and the generation need no lock while
 * callers stay on that thread.
 */
#include "screens/products/thumbnail_cache.h"

#include "components/data_url.h"

#include <QPainter>
#include <QPainterPath>
#include <QRunnable>
#include <cmath>

namespace brisklane {

namespace {

constexpr int workerThreads = 2;
/// The cache's budget in kilobytes: some thousand thumbnails of a high-density screen.
constexpr qsizetype cacheKilobytes = 32 * 1024;

/// The photo scaled to cover the square, cropped to its centre and clipped to rounded corners.
/// A null image when the data URL holds no picture.
QImage makeThumbnail(const QString& dataUrl, int side, qreal radius, qreal dpr) {
    const std::optional<QImage> photo = imageFromDataUrl(dataUrl);
    if (!photo)
        return {};
    const int pixels = static_cast<int>(std::lround(side * dpr));
    const QImage scaled =
        photo->scaled(pixels, pixels, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    QImage thumbnail(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    thumbnail.fill(Qt::transparent);
    QPainter painter(&thumbnail);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(0, 0, pixels, pixels), radius * dpr, radius * dpr);
    painter.setClipPath(clip);
    // The scaled photo is at least as large as the square, so an offset is zero or negative: a 200
    // × 100 photo for 50 pixels becomes 100 × 50 and is drawn at x = -25, which keeps its middle.
    painter.drawImage(QPoint((pixels - scaled.width()) / 2, (pixels - scaled.height()) / 2),
                      scaled);
    painter.end();
    // Set after painting, so that the drawing above counts in device pixels.
    thumbnail.setDevicePixelRatio(dpr);
    return thumbnail;
}

} // namespace

ThumbnailCache::ThumbnailCache(int side, qreal radius, QObject* parent)
    : QObject(parent)
    , m_side(side)
    , m_radius(radius)
    , m_cache(cacheKilobytes) {
    m_pool.setMaxThreadCount(workerThreads);
}

// No worker may outlive the cache it reports to.
ThumbnailCache::~ThumbnailCache() {
    m_pool.clear();
    m_pool.waitForDone();
}

const QImage* ThumbnailCache::thumbnail(const QString& key, const QString& dataUrl,
                                        qreal devicePixelRatio) {
    if (const QImage* made = m_cache.object(key))
        return made;
    if (m_pending.contains(key))
        return nullptr;
    m_pending.insert(key);
    const quint64 generation = m_generation;
    m_pool.start(QRunnable::create(
        [this, generation, key, dataUrl, side = m_side, radius = m_radius, dpr = devicePixelRatio] {
            const QImage image = makeThumbnail(dataUrl, side, radius, dpr);
            QMetaObject::invokeMethod(
                this, [this, generation, key, image] { deliver(generation, key, image); },
                Qt::QueuedConnection);
        }));
    return nullptr;
}

void ThumbnailCache::deliver(quint64 generation, const QString& key, const QImage& image) {
    // A result from before clear() is dropped with m_pending untouched, as the same key may have
    // been asked for again since.
    if (generation != m_generation)
        return;
    m_pending.remove(key);
    // The added 1 gives a null image a cost too, so a photo without a picture is kept as an answer
    // and not decoded on each paint.
    const auto kilobytes = static_cast<qsizetype>(image.sizeInBytes() / 1024) + 1;
    m_cache.insert(key, new QImage(image), kilobytes);
    emit ready();
}

void ThumbnailCache::clear() {
    ++m_generation;
    m_pool.clear();
    m_pending.clear();
    m_cache.clear();
}

void ThumbnailCache::dropQueued() {
    m_pool.clear();
    m_pending.clear();
}

} // namespace brisklane
