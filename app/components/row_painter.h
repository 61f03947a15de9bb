#pragma once

#include "theme/app_tokens.h"

#include <QFont>
#include <QRect>
#include <QRectF>
#include <QString>

class QPainter;

namespace brisklane {

/// The fonts of a list row that a delegate paints itself, made from the view's font.
QFont rowNameFont(const QFont& base);
QFont rowDetailFont(const QFont& base);
QFont rowPriceFont(const QFont& base);
QFont rowButtonFont(const QFont& base);

/// The text cut to `width` with an ellipsis.
QString elidedText(const QString& text, const QFont& font, qreal width);

/// A painted row button's rectangle ending at `right`, centred down the row.
QRectF rowButtonRect(qreal right, const QRect& row, const QString& label, const QFont& font);

enum class RowButtonState { normal, hovered, disabled };

/// Paints a row button as the outlined row buttons look (see row_button.h): in the danger colour
/// when `danger`, filled while hovered, faint while disabled. Nothing for an empty area.
void paintRowButton(QPainter& painter, const QRectF& area, const QString& label, bool danger,
                    RowButtonState state, const QFont& font, const AppTokens& tokens);

/// Paints the 1-pixel divider along the bottom of a row.
void paintRowDivider(QPainter& painter, const QRect& row, const AppTokens& tokens);

/// Paints a row's name over its detail line, both cut to the area's width, centred down it.
void paintRowTexts(QPainter& painter, const QRectF& area, const QString& name,
                   const QString& detail, const QFont& base, const AppTokens& tokens);

} // namespace brisklane
