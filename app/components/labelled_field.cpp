#include "components/labelled_field.h"

#include "components/text_style.h"

#include <QLabel>
#include <QVBoxLayout>

namespace brisklane {

LabelledField::LabelledField(const QString& label, QWidget* input, QWidget* parent)
    : QWidget(parent)
    , m_caption(styledLabel(QString(), TextStyle::fieldLabel))
    , m_input(input) {
    m_caption->setBuddy(input);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(m_caption);
    layout->addWidget(input);
    setLabel(label);
}

QString LabelledField::label() const {
    return m_caption->text();
}

void LabelledField::setLabel(const QString& label) {
    m_caption->setText(label);
    m_input->setAccessibleName(label);
}

} // namespace brisklane
