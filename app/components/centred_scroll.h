#pragma once

#include <QMargins>

class QScrollArea;
class QWidget;

namespace brisklane {

/// A frameless scroll area that keeps `content` (give it a maximum width) centred across and,
/// while it fits, down the page.
QScrollArea* centredScroll(QWidget* content, const QMargins& margins);

} // namespace brisklane
