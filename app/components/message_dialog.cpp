#include "components/message_dialog.h"

#include "components/text_style.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace brisklane {

namespace {

constexpr int messageDialogWidth = 400;
constexpr QMargins margins(24, 22, 24, 20);

} // namespace

void layOutMessageDialog(QDialog* dialog, const QString& kind, const QString& title,
                         const QString& text, const QList<QPushButton*>& buttons, QWidget* input) {
    dialog->setObjectName(kind + QStringLiteral("Dialog"));
    dialog->setWindowTitle(title);
    dialog->setFixedWidth(messageDialogWidth);

    // The texts are as wide as the dialog's inside, so that the dialog is made as tall as they
    // wrap at that width: a window asks its layout for the height at its preferred width.
    const int textWidth = messageDialogWidth - margins.left() - margins.right();
    auto* heading = styledLabel(title, TextStyle::heading);
    heading->setObjectName(kind + QStringLiteral("Title"));
    heading->setWordWrap(true);
    heading->setFixedWidth(textWidth);
    auto* sentence = styledLabel(text, TextStyle::muted);
    sentence->setObjectName(kind + QStringLiteral("Text"));
    sentence->setWordWrap(true);
    sentence->setFixedWidth(textWidth);

    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    row->addStretch(1);
    for (QPushButton* button : buttons) {
        button->setAutoDefault(false);
        button->setCursor(Qt::PointingHandCursor);
        row->addWidget(button);
    }

    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(margins);
    layout->setSpacing(10);
    layout->addWidget(heading);
    layout->addWidget(sentence);
    if (input)
        layout->addWidget(input);
    layout->addSpacing(12);
    layout->addLayout(row);
}

} // namespace brisklane
