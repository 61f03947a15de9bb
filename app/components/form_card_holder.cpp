#include "components/form_card_holder.h"

#include <QVBoxLayout>

namespace brisklane {

FormCardHolder::FormCardHolder(const FormProgress& progress, QVBoxLayout* column, int index,
                               QObject* parent)
    : QObject(parent)
    , m_column(column)
    , m_index(index) {
    connect(&progress, &FormProgress::opened, this, &FormCardHolder::drop);
    connect(&progress, &FormProgress::changed, this, &FormCardHolder::update);
}

void FormCardHolder::update() {
    if (!m_isOpen()) {
        drop();
        return;
    }
    if (!m_card) {
        m_card = m_make();
        m_column->insertWidget(m_index, m_card);
        m_card->show();
    }
    m_show(m_card);
}

// The card goes once control is back in the event loop, as its own buttons may be what closed
// it. Until then it is out of the page and no longer heard, so nothing it still reports can reach
// the form that replaced it.
void FormCardHolder::drop() {
    if (!m_card)
        return;
    m_card->disconnect();
    m_card->hide();
    m_card->setParent(nullptr);
    m_card->deleteLater();
    m_card = nullptr;
}

} // namespace brisklane
