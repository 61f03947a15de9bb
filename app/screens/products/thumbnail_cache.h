#pragma once

#include <QCache>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QString>
#include <QThreadPool>

namespace brisklane {

/// Small square thumbnails of product photos, made on worker threads only for the rows that a
/// view paints, and kept in a bounded cache. A view asks while painting; a photo not made yet
/// gives null at once and ready() follows when it is, so painting never waits for a decode.
class ThumbnailCache : public QObject {
    Q_OBJECT
public:
    /// Thumbnails are `side` logical pixels square with corners rounded to `radius`.
    ThumbnailCache(int side, qreal radius, QObject* parent = nullptr);
    ~ThumbnailCache() override;

    /// The thumbnail of the photo kept under `key` (a null image when the data URL holds no
    /// picture), or null while it is being made; the first ask starts making it.
    const QImage* thumbnail(const QString& key, const QString& dataUrl, qreal devicePixelRatio);

    /// Forgets every thumbnail and drops the work not yet started: the photos changed.
    void clear();
    /// Drops the work not yet started, as its rows may have scrolled out of sight; what is still
    /// shown is asked for again on the next paint.
    void dropQueued();

    /// How many thumbnails are kept (for tests and benchmarks).
    int size() const { return static_cast<int>(m_cache.count()); }
    /// Waits for the work already started (for tests and benchmarks).
    void waitForWorkers() { m_pool.waitForDone(); }

signals:
    void ready();

private:
    void deliver(quint64 generation, const QString& key, const QImage& image);

    int m_side;
    qreal m_radius;
    QThreadPool m_pool;
    QCache<QString, QImage> m_cache;
    QSet<QString> m_pending;
    quint64 m_generation = 0;
};

} // namespace brisklane
