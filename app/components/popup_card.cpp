/*
 * Nests the content layout in a card frame and that frame in the dialog's own layout, which needs
 * a dialog that has no layout yet.
 */
#include "components/popup_card.h"

#include <QDialog>
#include <QFrame>
#include <QVBoxLayout>

namespace brisklane {

void setPopupCard(QDialog* dialog, QLayout* content) {
    auto* card = new QFrame;
    card->setProperty("card", true);
    card->setLayout(content);
    content->setContentsMargins(22, 18, 22, 20);
    auto* outer = new QVBoxLayout(dialog);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(card);
}

} // namespace brisklane
