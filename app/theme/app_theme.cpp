/*
 * Turns one set of colour tokens into the two forms Qt widgets take, a palette and a style sheet,
 * and puts them on the running application. buildTheme only computes; applyTheme changes the
 * application and also attaches the tokens to it. Code that needs a colour later asks tokensOf,
 * which reads them back from there, so the application object is the only shared state. Widgets
 * choose their look through dynamic properties such as `variant`, `tone` or `textStyle`, which the
 * sheet's selectors match, so a new value of one needs a rule in the template.
 */
#include "theme/app_theme.h"

#include "state/brightness.h"

#include <QApplication>
#include <QFont>
#include <QStyle>
#include <QStyleFactory>
#include <QVariant>

namespace brisklane {

namespace {

// The name under which applyTheme attaches the tokens and tokensOf finds them.
constexpr char tokensProperty[] = "brisklaneTokens";

// Writes a colour the way a style sheet takes it. `alpha` scales the colour's own opacity instead
// of replacing it: an opaque (16, 185, 129) with 0.45 gives "rgba(16, 185, 129, 0.450)", and the
// same colour at half opacity would give 0.225.
QString rgba(const QColor& c, qreal alpha = 1.0) {
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(c.red())
        .arg(c.green())
        .arg(c.blue())
        .arg(QString::number(c.alphaF() * alpha, 'f', 3));
}

// Placeholders @name@ in the template are replaced by the token of that name.
const char* const styleTemplate = R"(
QWidget { color: @text@; font-size: 14px; }
QMainWindow, QDialog, QWidget[surfaceRole="page"] { background: @bg@; }
QWidget[surfaceRole="surface"] { background: @surface@; }
QToolTip { background: @surface@; color: @text@; border: 1px solid @border@; padding: 4px 6px; }

QFrame[card="true"] { background: @surface@; border: 1px solid @border@; border-radius: 12px; }
QFrame[divider="true"] { background: @border@; border: none; min-height: 1px; max-height: 1px; }

QLabel { background: transparent; }
QLabel[textStyle="display"] { font-size: 26px; font-weight: 600; }
QLabel[textStyle="title"] { font-size: 22px; font-weight: 600; }
QLabel[textStyle="heading"] { font-size: 16px; font-weight: 600; }
QLabel[textStyle="muted"] { color: @textMuted@; font-size: 13px; }
QLabel[textStyle="faint"] { color: @textFaint@; font-size: 12px; }
QLabel[textStyle="section"] { color: @textMuted@; font-size: 12px; font-weight: 600; }
QLabel[textStyle="fieldLabel"] { color: @textMuted@; font-size: 12px; font-weight: 500; }
QLabel[textStyle="success"] { color: @success@; font-size: 13px; font-weight: 500; }

QLineEdit, QPlainTextEdit, QTextEdit, QSpinBox, QDoubleSpinBox, QDateEdit, QComboBox {
    background: @surface@; color: @text@; border: 1px solid @border@; border-radius: 8px;
    padding: 8px 10px; selection-background-color: @accentSoft@; selection-color: @text@;
}
QLineEdit:focus, QPlainTextEdit:focus, QTextEdit:focus, QSpinBox:focus, QDoubleSpinBox:focus,
QDateEdit:focus, QComboBox:focus { border: 2px solid @accent@; padding: 7px 9px; }
QLineEdit:disabled, QComboBox:disabled { color: @textFaint@; }
/* The arrow is the one icon drawn in a fixed mid grey, which reads on every background. */
QComboBox::drop-down { border: none; width: 30px; }
QComboBox::down-arrow { image: url(:/assets/icons/combo_arrow.svg); width: 14px; height: 14px; }
QComboBox QAbstractItemView {
    background: @surface@; color: @text@; border: 1px solid @border@; padding: 4px;
    selection-background-color: @accentSoft@; selection-color: @text@; outline: none;
}

QPushButton {
    background: transparent; color: @text@; border: 1px solid @borderStrong@; border-radius: 8px;
    padding: 8px 16px; font-weight: 500;
}
QPushButton:hover { background: @surfaceAlt@; }
QPushButton:disabled { color: @textFaint@; }
QPushButton[variant="filled"] {
    background: @accent@; color: @onAccent@; border: none; font-weight: 600;
}
QPushButton[variant="filled"]:hover { background: @accentStrong@; }
QPushButton[variant="filled"]:disabled { background: @accentDisabled@; color: @onAccent@; }
QPushButton[variant="danger"] { color: @danger@; border-color: @dangerEdge@; }
QPushButton[variant="danger"]:hover { background: @dangerSoft@; }
QPushButton[variant="danger"]:disabled { color: @textFaint@; border-color: @borderStrong@; }
QPushButton[variant="text"] { border: none; color: @accent@; padding: 6px 0; background: transparent; }
QPushButton[variant="text"]:hover { color: @accentStrong@; }
QPushButton[variant="dangerText"] { border: none; color: @danger@; padding: 6px 0; background: transparent; }
QPushButton[variant="dangerText"]:hover { color: @dangerEdge@; }
QToolButton[variant="icon"] { border: none; border-radius: 6px; padding: 4px; background: transparent; }
QToolButton[variant="icon"]:hover { background: @surfaceAlt@; }

QLabel[tone] { border-radius: 10px; padding: 2px 8px; font-size: 11px; font-weight: 500; }
QLabel[tone="neutral"] { color: @textMuted@; background: @surfaceAlt@; }
QLabel[tone="success"] { color: @success@; background: @successSoft@; }
QLabel[tone="warning"] { color: @warning@; background: @warningSoft@; }
QLabel[tone="danger"] { color: @danger@; background: @dangerSoft@; }
QLabel[tone="accent"] { color: @accent@; background: @accentSoft@; }

QLabel[banner="error"] {
    color: @danger@; background: @dangerSoft@; border-radius: 8px; padding: 10px 12px; font-size: 13px;
}
QLabel[banner="warning"] {
    color: @warning@; background: @warningSoft@; border-radius: 8px; padding: 8px 10px; font-size: 13px;
}
QFrame[banner="accent"] { background: @accentSoft@; border: none; }
QFrame[banner="accent"] QLabel { color: @accent@; font-size: 13px; }

QFrame#sidebar { background: @surface@; border: none; border-right: 1px solid @border@; }
QFrame#sidebarHeader {
    background: qlineargradient(x1: 0, y1: 0, x2: 1, y2: 1, stop: 0 @accentSoft@, stop: 1 @surface@);
    border: none; border-bottom: 1px solid @border@;
}

QFrame#poweredByFooter { background: transparent; border: none; border-top: 1px solid @border@; }
QFrame#poweredByFooter QLabel { color: @textFaint@; font-size: 12px; }

QCalendarWidget QWidget#qt_calendar_navigationbar { background: @surface@; }
QCalendarWidget QToolButton {
    color: @text@; background: transparent; border: none; border-radius: 6px; padding: 4px 8px;
    font-weight: 600;
}
QCalendarWidget QToolButton:hover { background: @surfaceAlt@; }
QCalendarWidget QToolButton::menu-indicator { image: none; width: 0; }
QCalendarWidget QMenu { background: @surface@; color: @text@; border: 1px solid @border@; }
QCalendarWidget QMenu::item:selected { background: @accentSoft@; color: @text@; }
QCalendarWidget QSpinBox { padding: 2px 4px; }
QCalendarWidget QAbstractItemView { background: @surface@; outline: none; }

QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; border: none; }
QScrollBar:vertical { background: transparent; width: 10px; margin: 2px; }
QScrollBar:horizontal { background: transparent; height: 10px; margin: 2px; }
QScrollBar::handle { background: @borderStrong@; border-radius: 3px; min-height: 24px; min-width: 24px; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }
QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }
)";

// Each placeholder of the template needs an entry here; one without would stay in the sheet as
// "@name@", which is no valid colour. Two entries have no token of their own: `accentDisabled` is
// the accent at 55 % opacity and `dangerEdge` the danger colour at 45 %, so both follow when their
// base colour changes.
QString styleSheetFor(const AppTokens& t) {
    const std::pair<const char*, QString> values[] = {
        {"bg", rgba(t.bg)},
        {"surface", rgba(t.surface)},
        {"surfaceAlt", rgba(t.surfaceAlt)},
        {"border", rgba(t.border)},
        {"borderStrong", rgba(t.borderStrong)},
        {"text", rgba(t.text)},
        {"textMuted", rgba(t.textMuted)},
        {"textFaint", rgba(t.textFaint)},
        {"accent", rgba(t.accent)},
        {"accentStrong", rgba(t.accentStrong)},
        {"accentDisabled", rgba(t.accent, 0.55)},
        {"onAccent", rgba(t.onAccent)},
        {"accentSoft", rgba(t.accentSoft)},
        {"success", rgba(t.success)},
        {"successSoft", rgba(t.successSoft)},
        {"warning", rgba(t.warning)},
        {"warningSoft", rgba(t.warningSoft)},
        {"danger", rgba(t.danger)},
        {"dangerEdge", rgba(t.danger, 0.45)},
        {"dangerSoft", rgba(t.dangerSoft)},
    };
    // Read as Latin-1, byte by byte, so a character beyond ASCII in the template could come out
    // garbled.
    QString sheet = QString::fromLatin1(styleTemplate);
    // The closing @ keeps names apart: replacing "@text@" leaves "@textMuted@" alone. The inserted
    // colours contain no @, so the order of the entries does not matter.
    for (const auto& [name, value] : values)
        sheet.replace(QLatin1Char('@') + QLatin1String(name) + QLatin1Char('@'), value);
    return sheet;
}

// Gives the same colours to whatever is painted from the palette rather than by a rule of the
// sheet, so the two must agree on what each token is for.
QPalette paletteFor(const AppTokens& t) {
    QPalette p;
    // Without a colour group, setColor sets the active, inactive and disabled colours alike.
    p.setColor(QPalette::Window, t.bg);
    p.setColor(QPalette::WindowText, t.text);
    // Input fields and buttons share the surface colour; alternate rows in lists get the second
    // one.
    p.setColor(QPalette::Base, t.surface);
    p.setColor(QPalette::AlternateBase, t.surfaceAlt);
    p.setColor(QPalette::Text, t.text);
    p.setColor(QPalette::PlaceholderText, t.textFaint);
    p.setColor(QPalette::Button, t.surface);
    p.setColor(QPalette::ButtonText, t.text);
    // The one colour here that does not come from the tokens, so it is the same in light and dark.
    p.setColor(QPalette::BrightText, Qt::white);
    // Selected text is strong here, accent with `onAccent` on it, while the sheet's own rules for
    // fields and lists select with the softer `accentSoft`.
    p.setColor(QPalette::Highlight, t.accent);
    p.setColor(QPalette::HighlightedText, t.onAccent);
    p.setColor(QPalette::Link, t.accent);
    p.setColor(QPalette::ToolTipBase, t.surface);
    p.setColor(QPalette::ToolTipText, t.text);
    // These five roles shade bevels and frames. They take the surface and border tokens, so that
    // edges drawn by the style match those drawn by the sheet.
    p.setColor(QPalette::Light, t.surface);
    p.setColor(QPalette::Midlight, t.border);
    p.setColor(QPalette::Mid, t.borderStrong);
    p.setColor(QPalette::Dark, t.borderStrong);
    p.setColor(QPalette::Shadow, t.border);
    // Has to follow the calls above, which would otherwise overwrite the disabled group again.
    // Disabled text thus gets the same faint colour as the sheet's rule for disabled buttons.
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, t.textFaint);
    return p;
}

} // namespace

// The palette and the sheet come from the same tokens, so they cannot drift apart. Nothing on
// screen changes until applyTheme gets the result.
AppTheme buildTheme(const AppTokens& tokens, Brightness brightness) {
    return {tokens, brightness, paletteFor(tokens), styleSheetFor(tokens)};
}

// May be called again for each change of theme: style and font are set only when they differ,
// while tokens, palette and sheet are replaced every time.
void applyTheme(const AppTheme& theme) {
    // Without an application, or with one that has no widgets, the cast gives null and there is
    // nothing to style.
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app)
        return;
    // Fusion paints from the palette on every platform, where a native style may ignore parts of
    // it. The application takes ownership of the created style.
    if (QApplication::style()->name() != QLatin1String("fusion"))
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // Families in order of preference: the second serves where the first is not installed. Sizes
    // are left to the sheet, which sets 14px as its base.
    const QFont font(QStringList{QStringLiteral("Noto Sans"), QStringLiteral("DejaVu Sans")});
    // Setting a font makes widgets update, so an unchanged one is not set again.
    if (QApplication::font().families() != font.families())
        QApplication::setFont(font);
    // Attached before the palette and the sheet, so that a widget asking tokensOf while it reacts
    // to either change already gets the new colours.
    app->setProperty(tokensProperty, QVariant::fromValue(theme.tokens));
    QApplication::setPalette(theme.palette);
    app->setStyleSheet(theme.styleSheet);
}

// Returns a copy, so a caller that holds on to it has to ask again after a change of theme.
AppTokens tokensOf() {
    const QVariant attached = QCoreApplication::instance()
                                  ? QCoreApplication::instance()->property(tokensProperty)
                                  : QVariant();
    // An empty QVariant cannot be converted, so a call before the first applyTheme, or without an
    // application, falls through to the light emerald tokens.
    if (attached.canConvert<AppTokens>())
        return attached.value<AppTokens>();
    return paletteTokens(QStringLiteral("emerald"), Brightness::Light);
}

} // namespace brisklane
