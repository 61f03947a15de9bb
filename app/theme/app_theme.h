#pragma once

#include "theme/app_tokens.h"

#include <QPalette>
#include <QString>

namespace brisklane {

/// What the window looks like: the tokens, the palette made from them and one style sheet for
/// the whole application (cards, inputs, buttons, dividers, badges, banners, navigation).
struct AppTheme {
    AppTokens tokens;
    Brightness brightness;
    QPalette palette;
    QString styleSheet;
};

AppTheme buildTheme(const AppTokens& tokens, Brightness brightness);

/// Puts the theme on the whole application (Fusion style, palette, style sheet) and attaches its
/// tokens for tokensOf.
void applyTheme(const AppTheme& theme);

/// The tokens of the theme on the application; the green light palette before any is applied.
AppTokens tokensOf();

} // namespace brisklane
