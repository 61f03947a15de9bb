/*
 * Builds a form card's frame once in the constructor, then lets its owner change it: addFields
 * slots rows in above the banner, and showProgress switches the save button between idle and
 * saving. The buttons only emit signals; what saving or cancelling does is up to whoever connects
 * to them.
 */
#include "components/form_card.h"

#include "components/error_banner.h"
#include "components/text_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace brisklane {

// m_texts must stay declared before the widgets: the title and the save button are initialised
// from it, after `texts` has been moved from.
FormCard::FormCard(FormCardTexts texts, FormCardNames names, QWidget* parent)
    : QFrame(parent)
    , m_texts(std::move(texts))
    , m_title(styledLabel(m_texts.title, TextStyle::heading))
    , m_error(new ErrorBanner)
    , m_save(new QPushButton(m_texts.save))
    , m_cancel(new QPushButton(QStringLiteral("Cancel")))
    , m_layout(new QVBoxLayout(this)) {
    setObjectName(QString::fromLatin1(names.card));
    setProperty("card", true);
    if (names.title)
        m_title->setObjectName(QString::fromLatin1(names.title));
    m_error->setObjectName(QString::fromLatin1(names.error));
    m_save->setObjectName(QString::fromLatin1(names.save));
    m_save->setProperty("variant", "filled");
    m_cancel->setObjectName(QString::fromLatin1(names.cancel));
    for (QPushButton* button : {m_save, m_cancel}) {
        button->setMinimumHeight(40);
        button->setCursor(Qt::PointingHandCursor);
    }
    connect(m_save, &QPushButton::clicked, this, &FormCard::saveClicked);
    connect(m_cancel, &QPushButton::clicked, this, &FormCard::cancelClicked);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addWidget(m_save);
    buttons->addWidget(m_cancel);
    buttons->addStretch(1);

    m_layout->setContentsMargins(20, 18, 20, 20);
    m_layout->setSpacing(14);
    m_layout->addWidget(m_title);
    m_layout->addWidget(m_error);
    m_layout->addLayout(buttons);
    // This waits until addWidget has given the title a parent, as showing a parentless label would
    // open it as a window of its own.
    m_title->setVisible(!m_texts.title.isEmpty());
}

void FormCard::addFields(QWidget* fields) {
    // The banner's index grows with each insert: the first row goes in at 1 and pushes the banner
    // to 2, the next goes in at 2.
    m_layout->insertWidget(m_layout->indexOf(m_error), fields);
}

void FormCard::setTitle(const QString& title) {
    m_title->setText(title);
    m_title->setVisible(!title.isEmpty());
}

void FormCard::showProgress(const std::optional<QString>& error, bool saving) {
    m_error->setMessage(error);
    m_save->setText(saving ? m_texts.saving : m_texts.save);
    // A second click cannot emit saveClicked during a save; "Cancel" stays enabled.
    m_save->setEnabled(!saving);
}

} // namespace brisklane
