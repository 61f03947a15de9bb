/*
 * Makes a tab's button and the column it heads. The button starts without a parent and becomes the
 * page's child once its row joins the column, which is installed on the page as its layout.
 */
#include "screens/rooms/tab_column.h"

#include "theme/icons.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace brisklane {

QPushButton* addButton(const QString& text, const char* name) {
    auto* button = new QPushButton(themedIcon(QStringLiteral("add"), &AppTokens::text), text);
    button->setObjectName(QString::fromLatin1(name));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QVBoxLayout* tabColumn(QWidget* page, QPushButton* button) {
    auto* top = new QHBoxLayout;
    top->addStretch(1);
    top->addWidget(button);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    column->addLayout(top);
    return column;
}

} // namespace brisklane
