/*
 * Checks the look of the app at three levels: the colour tokens of each palette, the
 * application-wide palette and style sheet made from them, and the pixels that badges, icons and
 * the background grid really draw. Tokens come from paletteTokens(), go through buildTheme() and
 * take effect with applyTheme(). The theme is shared by the whole process, so a test that depends
 * on one applies it first. Widgets and painters are drawn into images, where single pixels or
 * whole pictures are compared.
 */
#include "components/app_badge.h"
#include "components/error_banner.h"
#include "components/tech_grid_painter.h"
#include "screens/shell/nav_items.h"
#include "state/app_state.h"
#include "theme/app_theme.h"
#include "theme/icons.h"

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QVBoxLayout>
#include <QtTest>

using namespace brisklane;

class ThemeTest : public QObject {
    Q_OBJECT

private slots:
    void palettesHoldTheirColours_data();
    void palettesHoldTheirColours();
    void appliedThemeCarriesItsTokens();
    void errorBannerTakesNoSpaceWhenEmpty();
    void badgeTonesPickTheirColours();
    void everyIconOfTheSetExistsAndTakesItsColour();
    void techGridIsTheSameOnEveryPaint();
};

// Colours are written as 0xAARRGGBB, all fully opaque. The columns are QRgb, an unsigned int, and
// Qt Test wants each value in exactly the type of its column.
void ThemeTest::palettesHoldTheirColours_data() {
    QTest::addColumn<QString>("palette");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QRgb>("bg");
    QTest::addColumn<QRgb>("accent");
    QTest::addColumn<QRgb>("onAccent");
    QTest::addColumn<QRgb>("dangerSoft");

    QTest::newRow("emerald light")
        << "emerald" << false << 0xFFF4F8F5u << 0xFF2E9E44u << 0xFFFFFFFFu << 0xFFFBEAEAu;
    QTest::newRow("emerald dark") << "emerald" << true << 0xFF0A1410u << 0xFF4CD067u << 0xFF06210Fu
                                  << 0xFF3A1D1Du;
    QTest::newRow("slate-indigo light")
        << "slate-indigo" << false << 0xFFF5F6FAu << 0xFF3654D6u << 0xFFFFFFFFu << 0xFFFBEAEAu;
    QTest::newRow("slate-indigo dark")
        << "slate-indigo" << true << 0xFF10131Cu << 0xFF6C8CFFu << 0xFF0B0E17u << 0xFF3A1D1Du;
    // An unknown key falls back to slate-indigo but keeps the brightness asked for, so this row
    // equals the dark indigo one.
    QTest::newRow("any other key is indigo")
        << "sunset" << true << 0xFF10131Cu << 0xFF6C8CFFu << 0xFF0B0E17u << 0xFF3A1D1Du;
}

void ThemeTest::palettesHoldTheirColours() {
    QFETCH(QString, palette);
    QFETCH(bool, dark);
    const AppTokens t = paletteTokens(palette, dark ? Brightness::Dark : Brightness::Light);
    QFETCH(QRgb, bg);
    QFETCH(QRgb, accent);
    QFETCH(QRgb, onAccent);
    QFETCH(QRgb, dangerSoft);
    QCOMPARE(t.bg.rgba(), bg);
    QCOMPARE(t.accent.rgba(), accent);
    QCOMPARE(t.onAccent.rgba(), onAccent);
    QCOMPARE(t.dangerSoft.rgba(), dangerSoft);
}

void ThemeTest::appliedThemeCarriesItsTokens() {
    const AppTokens indigoDark = paletteTokens("slate-indigo", Brightness::Dark);
    applyTheme(buildTheme(indigoDark, Brightness::Dark));
    // tokensOf() must give back the whole set just applied, not only the colours checked below.
    QCOMPARE(tokensOf(), indigoDark);
    QCOMPARE(QApplication::palette().color(QPalette::Window), indigoDark.bg);
    QCOMPARE(QApplication::palette().color(QPalette::Highlight), indigoDark.accent);
    // The style sheet writes colours in decimal: 0x6C8CFF is 108, 140, 255.
    QVERIFY(qApp->styleSheet().contains("rgba(108, 140, 255, 1.000)")); // the dark indigo accent

    const AppTokens greenLight = paletteTokens("emerald", Brightness::Light);
    applyTheme(buildTheme(greenLight, Brightness::Light));
    QCOMPARE(tokensOf(), greenLight);
    // The second theme must replace the style sheet; adding to it would leave the indigo accent in
    // the text.
    QVERIFY(!qApp->styleSheet().contains("rgba(108, 140, 255, 1.000)"));
}

void ThemeTest::errorBannerTakesNoSpaceWhenEmpty() {
    // With no spacing or margins, the banner's place depends only on the 30-pixel widget above it.
    // The page is on the stack and deletes its children when the test ends.
    QWidget page;
    auto* layout = new QVBoxLayout(&page);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* above = new QWidget;
    above->setFixedHeight(30);
    auto* banner = new ErrorBanner;
    layout->addWidget(above);
    layout->addWidget(banner);
    layout->addStretch(1);
    page.resize(300, 200);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));

    QCOMPARE(banner->sizeHint(), QSize(0, 0));
    QVERIFY(!banner->isVisible());

    banner->setMessage(QString("Wrong password."));
    QTRY_VERIFY(banner->isVisible());
    QTRY_VERIFY(banner->height() > 0);
    // Exactly below the fixed widget, so showing the banner brings in no gap of its own.
    QCOMPARE(banner->y(), 30);

    banner->setMessage(QString());
    QTRY_VERIFY(!banner->isVisible());
    QCOMPARE(banner->sizeHint(), QSize(0, 0));
    // No message and an empty one must act alike: the banner stays hidden.
    banner->setMessage(std::nullopt);
    QVERIFY(!banner->isVisible());
}

void ThemeTest::badgeTonesPickTheirColours() {
    const AppTokens tokens = paletteTokens("emerald", Brightness::Light);
    applyTheme(buildTheme(tokens, Brightness::Light));
    const std::pair<BadgeTone, QColor> cases[] = {{BadgeTone::neutral, tokens.surfaceAlt},
                                                  {BadgeTone::success, tokens.successSoft},
                                                  {BadgeTone::warning, tokens.warningSoft},
                                                  {BadgeTone::danger, tokens.dangerSoft},
                                                  {BadgeTone::accent, tokens.accentSoft}};
    for (const auto& [tone, background] : cases) {
        // Starts neutral, so for the other tones the colour can only be right if setTone() takes
        // effect after construction.
        AppBadge badge("ST-1", BadgeTone::neutral);
        badge.setTone(tone);
        // The badge is in no layout, so it has to be given its natural size before it is grabbed.
        badge.resize(badge.sizeHint());
        const QImage picture = badge.grab().toImage();
        // The middle of the left edge's inner side is background, clear of the rounded ends.
        const QColor sampled = picture.pixelColor(picture.width() / 2, 2);
        // The sample is taken at half the width, two pixels below the top. rgb() ignores alpha, so
        // only the colour itself is compared.
        QCOMPARE(sampled.rgb(), background.rgb());
    }
}

void ThemeTest::everyIconOfTheSetExistsAndTakesItsColour() {
    // Icons named here are checked along with those of the navigation items, so a new navigation
    // icon is covered without a change to this list.
    QStringList names{"storefront", "tune",   "person", "at_sign",     "lock",  "eye",
                      "eye_off",    "shield", "bolt",   "fingerprint", "sync",  "close",
                      "logout",     "sun",    "moon",   "download",    "upload"};
    for (const NavItem& item : allItems())
        names << item.icon;
    for (const QString& name : names) {
        // Checked before drawing, so that a missing file is reported by name and not as a wrong
        // colour.
        QVERIFY2(QFile::exists(":/assets/icons/" + name + ".svg"), qPrintable(name));
        const QImage drawn = iconPixmap(name, QColor(255, 0, 0), 24).toImage();
        bool inked = false;
        // One nearly solid red pixel is enough, and the search stops there. The limits pass over
        // the blended pixels at the edges and would reject an icon drawn in white, whose green is
        // high.
        for (int y = 0; y < drawn.height() && !inked; ++y)
            for (int x = 0; x < drawn.width() && !inked; ++x)
                inked = qAlpha(drawn.pixel(x, y)) > 200 && qRed(drawn.pixel(x, y)) > 200 &&
                        qGreen(drawn.pixel(x, y)) < 60;
        QVERIFY2(inked, qPrintable(name + " is not drawn in the requested colour"));
    }
    QVERIFY(!QImage(":/assets/icon/icon.png").isNull());
}

void ThemeTest::techGridIsTheSameOnEveryPaint() {
    const auto paint = [](TechGridPainter& grid) {
        QImage image(300, 200, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        QPainter p(&image);
        grid.paint(p, image.size(), 1);
        return image;
    };
    // Two painters with the same accent must agree, so the pattern may not depend on the instance.
    TechGridPainter first(QColor("#2E9E44"));
    TechGridPainter second(QColor("#2E9E44"));
    const QImage a = paint(first);
    QCOMPARE(paint(second), a);
    // Painting again with the first one shows that a paint leaves nothing behind that changes the
    // next.
    QCOMPARE(paint(first), a);
    // A new accent must change the picture; this also rules out that the equal images above were
    // merely blank.
    first.setAccent(QColor("#6C8CFF"));
    QVERIFY(paint(first) != a);
}

QTEST_MAIN(ThemeTest)
#include "test_theme.moc"
