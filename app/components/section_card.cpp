/*
 * Wraps one widget in a styled frame with equal padding; the layout makes the frame the child's
 * parent and so its owner.
 */
#include "components/section_card.h"

#include <QVBoxLayout>

namespace brisklane {

SectionCard::SectionCard(QWidget* child, int padding, QWidget* parent)
    : QFrame(parent) {
    setProperty("card", true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(padding, padding, padding, padding);
    layout->addWidget(child);
}

} // namespace brisklane
