#pragma once

class QDialog;
class QLayout;
class QWidget;

namespace brisklane {

/// A dialog's list of cards: as tall as its content up to `maxHeight`, scrolling beyond it,
/// never sideways.
QWidget* dialogListScroll(QWidget* list, int maxHeight);

/// "Close" at the bottom right of a dialog that lists things; it rejects the dialog.
QLayout* dialogCloseRow(QDialog* dialog);

} // namespace brisklane
