#pragma once

class QProgressBar;
class QWidget;

namespace brisklane {

/// A thin bar that runs back and forth while work of unknown length goes on: the accent over the
/// border colour, without text.
QProgressBar* busyBar(QWidget* parent = nullptr);

} // namespace brisklane
