/*
 * Stacks a heading and the given rows in a card, or a placeholder text when there are no rows. The
 * layout makes the rows children of the card.
 */
#include "screens/insights/titled_list_card.h"

#include "components/text_style.h"

#include <QLabel>
#include <QVBoxLayout>

namespace brisklane {

TitledListCard::TitledListCard(const QString& title, const QString& emptyText,
                               const QList<QWidget*>& rows, QWidget* parent)
    : QFrame(parent) {
    setProperty("card", true);

    auto* heading = styledLabel(title, TextStyle::heading);
    heading->setObjectName(QStringLiteral("listTitle"));
    heading->setWordWrap(true);
    heading->setContentsMargins(18, 0, 18, 6);

    auto* layout = new QVBoxLayout(this);
    // No side margins, so dividers span the card; heading, placeholder and rows bring their own
    // 18.
    layout->setContentsMargins(0, 16, 0, 6);
    layout->setSpacing(0);
    layout->addWidget(heading);
    if (rows.isEmpty()) {
        auto* empty = styledLabel(emptyText, TextStyle::muted);
        empty->setObjectName(QStringLiteral("emptyListLabel"));
        empty->setWordWrap(true);
        empty->setContentsMargins(18, 6, 18, 14);
        layout->addWidget(empty);
    }
    for (QWidget* row : rows) {
        // A divider goes before each row but the first, so three rows get two.
        if (row != rows.first())
            layout->addWidget(divider());
        layout->addWidget(row);
    }
    layout->addStretch(1);
}

} // namespace brisklane
