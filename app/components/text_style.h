#pragma once

#include <QString>

class QFrame;
class QLabel;
class QWidget;

namespace brisklane {

/// The type styles of the theme's style sheet.
namespace TextStyle {
inline constexpr char display[] = "display";
inline constexpr char title[] = "title";
inline constexpr char heading[] = "heading";
inline constexpr char muted[] = "muted";
inline constexpr char faint[] = "faint";
inline constexpr char section[] = "section";
inline constexpr char fieldLabel[] = "fieldLabel";
inline constexpr char success[] = "success";
} // namespace TextStyle

/// A label in one of the theme's type styles.
QLabel* styledLabel(const QString& text, const char* textStyle, QWidget* parent = nullptr);

/// A 1-pixel horizontal line in the theme's border colour.
QFrame* divider(QWidget* parent = nullptr);

} // namespace brisklane
