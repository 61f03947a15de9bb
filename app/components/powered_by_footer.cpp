/*
 * Lays out three labels in a row that is kept centred by equal stretches on both sides. The row's
 * direction is chosen anew on each resize, and the credit text is renewed on each show.
 */
#include "components/powered_by_footer.h"

#include <QBoxLayout>
#include <QDate>
#include <QLabel>
#include <QVBoxLayout>

namespace brisklane {

PoweredByFooter::PoweredByFooter(QWidget* parent)
    : QFrame(parent)
    , m_row(new QBoxLayout(QBoxLayout::LeftToRight))
    , m_credit(new QLabel(creditLine()))
    , m_dot(new QLabel(QStringLiteral("·")))
    , m_contact(new QLabel(contactAddress())) {
    setObjectName(QStringLiteral("poweredByFooter"));
    m_contact->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_row->setSpacing(8);
    for (QLabel* label : {m_credit, m_dot, m_contact}) {
        label->setAlignment(Qt::AlignCenter);
        m_row->addWidget(label, 0, Qt::AlignCenter);
    }
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(16, 12, 16, 12);
    outer->addStretch(1);
    outer->addLayout(m_row);
    outer->addStretch(1);
}

QString PoweredByFooter::creditLine() {
    return QStringLiteral("© %1 Brisklane Systems").arg(QDate::currentDate().year());
}

QString PoweredByFooter::contactAddress() {
    return QStringLiteral("support@brisklane.app");
}

void PoweredByFooter::showEvent(QShowEvent* event) {
    // Reads the year again, so a footer built in December shows the new year when it is next shown
    // in January.
    m_credit->setText(creditLine());
    QFrame::showEvent(event);
}

void PoweredByFooter::resizeEvent(QResizeEvent* event) {
    // Adds the two gaps and the 16 + 16 side margins to the label widths: labels of 180, 4 and 150
    // need 334 + 16 + 32 = 382, so a width of 381 stacks them.
    const int needed = m_credit->sizeHint().width() + m_dot->sizeHint().width() +
                       m_contact->sizeHint().width() + 2 * m_row->spacing() + 32;
    m_row->setDirection(width() < needed ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    QFrame::resizeEvent(event);
}

} // namespace brisklane
