#pragma once

#include <QString>

class QWidget;

namespace brisklane {

/// A receipt-style row: the label at the left taking the free width, the value at the right,
/// named "rowValue"; both in the given type style when one is given.
QWidget* valueRow(const QString& label, const QString& value, const char* textStyle = nullptr);

} // namespace brisklane
