/*
 * Checks two helpers for images kept as text: one turns a base64 data URL into an image, the other
 * maps a file extension to a media type. Both tests are table-driven: Qt Test calls the slot
 * ending in _data first, then runs the slot of the same name once for each row. The image rows use
 * a PNG made in memory, so no image file is needed.
 */
#include "components/data_url.h"

#include <QBuffer>
#include <QImage>
#include <QtTest>

using namespace brisklane;

namespace {

// The buffer writes straight into the byte array, which is therefore declared first and outlives
// it. The fill is needed because a new QImage starts with undefined pixels.
QByteArray pngBytes(QSize size) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

class DataUrlTest : public QObject {
    Q_OBJECT

private slots:
    void decodesImages_data();
    void decodesImages();
    void mimeForExtension_data();
    void mimeForExtension();
};

void DataUrlTest::decodesImages_data() {
    QTest::addColumn<std::optional<QString>>("text");
    // A default QSize is -1 x -1, and isValid() is false for it, so it can stand for "must be
    // refused".
    QTest::addColumn<QSize>("expectedSize"); // invalid: no image

    const QString png = QString::fromLatin1(pngBytes(QSize(3, 2)).toBase64());
    QTest::newRow("png data URL") << std::optional("data:image/png;base64," + png) << QSize(3, 2);
    QTest::newRow("media type is not examined")
        << std::optional("data:text/plain;base64," + png) << QSize(3, 2);
    // Splitting at commas gives "data:image/png;x=a", "b;base64" and the payload. Base64 has no
    // comma in its alphabet, so the payload itself is never cut.
    QTest::newRow("only the last comma piece is read")
        << std::optional("data:image/png;x=a,b;base64," + png) << QSize(3, 2);
    QTest::newRow("no text") << std::optional<QString>() << QSize();
    // The same payload decodes in the rows above, so the missing prefix alone must cause the
    // refusal.
    QTest::newRow("valid base64 without the data: prefix") << std::optional(png) << QSize();
    QTest::newRow("payload is not base64")
        << std::optional<QString>("data:image/png;base64,@@not*base64@@") << QSize();
    QTest::newRow("base64 of bytes that are no image")
        << std::optional<QString>("data:image/png;base64,aGVsbG8gd29ybGQ=") << QSize();
    QTest::newRow("empty payload") << std::optional<QString>("data:image/png;base64,") << QSize();
}

void DataUrlTest::decodesImages() {
    QFETCH(std::optional<QString>, text);
    QFETCH(QSize, expectedSize);
    const auto image = imageFromDataUrl(text);
    // Refused rows end here, because there is no image to read a size from.
    if (!expectedSize.isValid()) {
        QVERIFY(!image);
        return;
    }
    QVERIFY(image);
    QCOMPARE(image->size(), expectedSize);
    // A ratio of 1 means that one image pixel counts as one logical pixel, so the size is not
    // scaled.
    QCOMPARE(image->devicePixelRatio(), 1.0);
}

void DataUrlTest::mimeForExtension_data() {
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("mime");
    QTest::newRow("png") << "png"
                         << "image/png";
    QTest::newRow("jpg") << "jpg"
                         << "image/jpeg";
    QTest::newRow("upper-case JPG") << "JPG"
                                    << "image/jpeg";
    QTest::newRow("jpeg") << "jpeg"
                          << "image/jpeg";
    QTest::newRow("gif") << "gif"
                         << "image/gif";
    QTest::newRow("mixed-case WebP") << "WebP"
                                     << "image/webp";
    // An extension outside the known ones gets the PNG type instead of an error, and so does an
    // empty one.
    QTest::newRow("bmp falls back to png") << "BMP"
                                           << "image/png";
    QTest::newRow("empty falls back to png") << ""
                                             << "image/png";
}

void DataUrlTest::mimeForExtension() {
    QFETCH(QString, extension);
    QFETCH(QString, mime);
    QCOMPARE(mimeForImageExt(extension), mime);
}

QTEST_MAIN(DataUrlTest)
#include "test_data_url.moc"
