#pragma once

class QDialog;
class QLayout;

namespace brisklane {

/// Puts the content into a card that fills the popup dialog: the popup window is square, the
/// card carries the border and the rounded corners.
void setPopupCard(QDialog* dialog, QLayout* content);

} // namespace brisklane
