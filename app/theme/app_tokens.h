#pragma once

#include "state/brightness.h"

#include <QColor>
#include <QMetaType>
#include <QString>
#include <array>

namespace brisklane {

/// The 18 named colours of one palette in one brightness.
struct AppTokens {
    QColor bg;           // page background
    QColor surface;      // cards, sidebar, input fill
    QColor surfaceAlt;   // neutral badge background
    QColor border;       // borders, dividers
    QColor borderStrong; // outlined button border
    QColor text;         // main text
    QColor textMuted;    // secondary text, labels
    QColor textFaint;    // captions, footers
    QColor accent;       // primary accent
    QColor accentStrong; // stronger accent
    QColor onAccent;     // text on the accent
    QColor accentSoft;   // soft accent background
    QColor success;
    QColor successSoft;
    QColor warning;
    QColor warningSoft;
    QColor danger;
    QColor dangerSoft;

    bool operator==(const AppTokens&) const = default;
};

/// A colour of the tokens named by its field, so a widget can ask for "textMuted" of whatever
/// theme is current when it paints.
using TokenRole = QColor AppTokens::*;

/// A palette the settings offer: its key as the service stores it and its label.
struct PaletteOption {
    const char* key;
    const char* label;
};

/// The palettes in the order the settings offer them.
inline constexpr std::array<PaletteOption, 2> paletteOptions{{
    {"slate-indigo", "Slate Indigo"},
    {"emerald", "Brisklane Green"},
}};

/// The tokens of a palette: "emerald" gives the green palette, any other key the indigo one.
AppTokens paletteTokens(const QString& paletteKey, Brightness brightness);

} // namespace brisklane

Q_DECLARE_METATYPE(brisklane::AppTokens)
