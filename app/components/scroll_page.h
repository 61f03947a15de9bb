#pragma once

class QVBoxLayout;
class QWidget;

namespace brisklane {

/// The gap between the header and cards of a screen page.
inline constexpr int scrollPageSpacing = 20;

/// Makes `page` a screen page: the page background and a frameless scroll area filling it, which
/// scrolls down only. Gives the column of the scrolled content, where the screen puts its header
/// and cards.
QVBoxLayout* makeScrollPage(QWidget* page);

} // namespace brisklane
