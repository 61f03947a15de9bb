/*
 * Stacks a caption over a line edit and ties the two together for keyboard and accessibility use;
 * the layout makes this widget the owner of both.
 */
#include "components/text_field.h"

#include "components/text_style.h"
#include "theme/icons.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace brisklane {

TextField::TextField(const QString& label, const QString& iconName, QWidget* parent)
    : QWidget(parent)
    , m_input(new QLineEdit) {
    m_input->addAction(themedIcon(iconName, &AppTokens::textMuted), QLineEdit::LeadingPosition);
    m_input->setAccessibleName(label);
    auto* caption = styledLabel(label, TextStyle::fieldLabel);
    // A buddy takes the focus when the caption's mnemonic is pressed, if the label text has one.
    caption->setBuddy(m_input);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(caption);
    layout->addWidget(m_input);
}

} // namespace brisklane
