#pragma once

class QVBoxLayout;
class QWidget;

namespace brisklane {

/// Makes `page` a screen page: the page background and a frameless scroll area filling it, which
/// scrolls down only. Gives the column of the scrolled content, where the screen puts its header
/// and cards.
QVBoxLayout* makeScrollPage(QWidget* page);

} // namespace brisklane
