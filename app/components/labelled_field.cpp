/*
 * Stacks a caption, an input and a help line in one widget. setLabel writes both the caption and
 * the input's accessible name, and the constructor goes through it too, so the two start out
 * equal. Adding the input to the layout makes it a child of the field, which then destroys it.
 */
#include "components/labelled_field.h"

#include "components/text_style.h"

#include <QLabel>
#include <QVBoxLayout>

namespace brisklane {

LabelledField::LabelledField(const QString& label, QWidget* input, QWidget* parent)
    : QWidget(parent)
    , m_caption(styledLabel(QString(), TextStyle::fieldLabel))
    , m_input(input)
    , m_help(styledLabel(QString(), TextStyle::faint)) {
    m_caption->setBuddy(input);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(m_caption);
    layout->addWidget(input);
    m_help->setObjectName(QStringLiteral("fieldHelp"));
    m_help->setWordWrap(true);
    // A hidden widget takes no room in the layout, so no gap shows until setHelp gets a text.
    m_help->hide();
    layout->addWidget(m_help);
    setLabel(label);
}

QString LabelledField::label() const {
    return m_caption->text();
}

void LabelledField::setLabel(const QString& label) {
    m_caption->setText(label);
    m_input->setAccessibleName(label);
}

void LabelledField::setHelp(const QString& help) {
    m_help->setText(help);
    m_help->setVisible(!help.isEmpty());
}

LabelledField* sizedField(const QString& label, QWidget* input, int width) {
    // The field has no parent yet; the caller must place it in one.
    auto* field = new LabelledField(label, input);
    field->setFixedWidth(width);
    return field;
}

} // namespace brisklane
