/*
 * Lays out a title and subtitle column beside an optional action widget. The subtitle label is
 * created even for an empty text and merely hidden, so setSubtitle can show it later without
 * touching the layout.
 */
#include "components/page_header.h"

#include "components/text_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace brisklane {

PageHeader::PageHeader(const QString& title, const QString& subtitle, QWidget* action,
                       QWidget* parent)
    : QWidget(parent)
    , m_title(styledLabel(title, TextStyle::title))
    , m_subtitle(styledLabel(subtitle, TextStyle::muted)) {
    m_title->setObjectName(QStringLiteral("pageTitle"));
    m_subtitle->setWordWrap(true);
    m_subtitle->setVisible(!subtitle.isEmpty());

    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(m_title);
    texts->addWidget(m_subtitle);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    // The stretch gives the texts the spare width and pushes the action to the right edge.
    row->addLayout(texts, 1);
    // Adding the action to the layout makes it a child of the header, which then destroys it.
    if (action)
        row->addWidget(action, 0, Qt::AlignTop);
}

void PageHeader::setTitle(const QString& title) {
    m_title->setText(title);
}

void PageHeader::setSubtitle(const QString& subtitle) {
    m_subtitle->setText(subtitle);
    m_subtitle->setVisible(!subtitle.isEmpty());
}

} // namespace brisklane
