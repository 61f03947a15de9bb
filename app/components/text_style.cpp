/*
 * Tags plain labels and frames with dynamic properties, leaving fonts and colours to style sheet
 * rules that select on them.
 */
#include "components/text_style.h"

#include <QFrame>
#include <QLabel>

namespace brisklane {

QLabel* styledLabel(const QString& text, const char* textStyle, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setProperty("textStyle", textStyle);
    return label;
}

QFrame* divider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setProperty("divider", true);
    line->setFixedHeight(1);
    return line;
}

} // namespace brisklane
