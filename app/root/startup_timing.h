#pragma once

class QWidget;

namespace brisklane {

/// With BRISKLANE_TIMING set in the environment, prints "<label>: <ms> ms" to stderr at the first
/// paint of `widget`, counted from the start of this process. Does nothing otherwise.
void reportFirstPaint(QWidget* widget, const char* label);

} // namespace brisklane
