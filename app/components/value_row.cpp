/*
 * Builds a two-label row whose left label wraps while the value stays right-aligned.
 */
#include "components/value_row.h"

#include "components/text_style.h"

#include <QHBoxLayout>
#include <QLabel>

namespace brisklane {

// The row is returned without a parent, so the caller must put it in a layout or own it.
QWidget* valueRow(const QString& label, const QString& value, const char* textStyle) {
    auto* row = new QWidget;
    auto* left = textStyle ? styledLabel(label, textStyle) : new QLabel(label);
    auto* right = textStyle ? styledLabel(value, textStyle) : new QLabel(value);
    right->setObjectName(QStringLiteral("rowValue"));
    right->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    left->setWordWrap(true);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    // Only the label stretches, which pushes the value to the right edge.
    layout->addWidget(left, 1);
    layout->addWidget(right);
    return row;
}

} // namespace brisklane
