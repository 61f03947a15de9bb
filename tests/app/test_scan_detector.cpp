#include "services/scan_detector.h"

#include <QtTest>

using namespace brisklane;
using namespace std::chrono_literals;

namespace {

/// Feeds each character `pause` after the previous one, starting at `start`; gives the time
/// of the last key.
ScanDetector::Clock::time_point type(ScanDetector& detector, const QString& characters,
                                     ScanDetector::Clock::time_point start,
                                     std::chrono::microseconds pause) {
    ScanDetector::Clock::time_point now = start;
    for (qsizetype i = 0; i < characters.size(); ++i) {
        if (i > 0)
            now += pause;
        if (detector.keyDown(false, characters.mid(i, 1), now))
            throw std::logic_error("a character key handed a code over");
    }
    return now;
}

} // namespace

class ScanDetectorTest : public QObject {
    Q_OBJECT

private slots:
    void pausesDecideWhereACodeStarts_data();
    void pausesDecideWhereACodeStarts();
    void enterAlwaysEmptiesTheBuffer();
    void keysWithoutTextOnlyMoveTheClock();
};

void ScanDetectorTest::pausesDecideWhereACodeStarts_data() {
    QTest::addColumn<qint64>("pauseMicros"); // between the 4th and the 5th character
    QTest::addColumn<QString>("code");

    QTest::newRow("scanner burst") << qint64(5'000) << "12345678";
    QTest::newRow("exactly 60 ms keeps the code") << qint64(60'000) << "12345678";
    QTest::newRow("just over 60 ms restarts") << qint64(60'001) << "5678";
    QTest::newRow("61 ms restarts") << qint64(61'000) << "5678";
    QTest::newRow("a time before the last key restarts") << qint64(-20'000) << "5678";
}

void ScanDetectorTest::pausesDecideWhereACodeStarts() {
    QFETCH(qint64, pauseMicros);
    QFETCH(QString, code);

    ScanDetector detector;
    const ScanDetector::Clock::time_point start{1s};
    auto last = type(detector, "1234", start, 5ms);
    last = type(detector, "5678", last + std::chrono::microseconds(pauseMicros), 5ms);
    QCOMPARE(detector.buffer(), code);
    QCOMPARE(detector.keyDown(true, "\r", last + 5ms), std::optional(code));
    QCOMPARE(detector.buffer(), QString());
}

void ScanDetectorTest::enterAlwaysEmptiesTheBuffer() {
    ScanDetector detector;
    const ScanDetector::Clock::time_point start{1s};
    // A short code is handed over too: the length rule belongs to whoever uses the code.
    auto last = type(detector, "123", start, 5ms);
    QCOMPARE(detector.keyDown(true, "\r", last + 5ms), std::optional<QString>("123"));
    QCOMPARE(detector.keyDown(true, "\r", last + 10ms), std::optional<QString>(""));

    // Characters right after an Enter start a new code even without a pause.
    last = type(detector, "12", last + 15ms, 5ms);
    QCOMPARE(detector.keyDown(true, "\r", last + 5ms), std::optional<QString>("12"));
    last = type(detector, "34", last + 10ms, 5ms);
    QCOMPARE(detector.buffer(), QString("34"));
}

void ScanDetectorTest::keysWithoutTextOnlyMoveTheClock() {
    ScanDetector detector;
    const ScanDetector::Clock::time_point start{1s};
    auto last = type(detector, "AB", start, 5ms);
    // Shift held 50 ms apart keeps the burst alive without adding anything...
    QCOMPARE(detector.keyDown(false, QString(), last + 50ms), std::nullopt);
    QCOMPARE(detector.keyDown(false, QString(), last + 100ms), std::nullopt);
    last = type(detector, "C", last + 150ms, 0ms);
    QCOMPARE(detector.buffer(), QString("ABC"));
    // ...and a first key without text is not a pause either.
    ScanDetector fresh;
    QCOMPARE(fresh.keyDown(false, QString(), start), std::nullopt);
    type(fresh, "7", start + 10ms, 0ms);
    QCOMPARE(fresh.buffer(), QString("7"));
}

QTEST_GUILESS_MAIN(ScanDetectorTest)
#include "test_scan_detector.moc"
