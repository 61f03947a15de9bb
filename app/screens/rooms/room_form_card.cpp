/*
 * Shows a RoomForm in four text inputs and serves both for adding and for editing a room. The
 * inputs are bound to m_form, the card's copy of the form, and showForm() replaces that copy and
 * then updates the widgets. Nothing is checked or converted here, so the rate stays the text that
 * was typed.
 */
#include "screens/rooms/room_form_card.h"

#include "components/bound_input.h"
#include "components/flow_layout.h"
#include "components/input_text.h"
#include "components/labelled_field.h"

#include <QLabel>
#include <QLineEdit>

namespace brisklane {

namespace {

constexpr int roomFieldWidth = 240;

} // namespace

RoomFormCard::RoomFormCard(QWidget* parent)
    : FormCard({QStringLiteral("New room"), QStringLiteral("Save room")},
               {"roomFormCard", "roomFormError", "saveRoomButton", "cancelRoomButton"}, parent)
    , m_name(boundInput(this, m_form, &RoomForm::name, "roomNameInput"))
    , m_type(boundInput(this, m_form, &RoomForm::type, "roomTypeInput"))
    , m_rate(boundInput(this, m_form, &RoomForm::rate, "roomRateInput"))
    , m_notes(boundInput(this, m_form, &RoomForm::notes, "roomNotesInput")) {
    titleLabel()->setObjectName(QStringLiteral("roomFormTitle"));
    // Only a hint for on-screen keyboards; it does not stop other characters from being entered.
    m_rate->setInputMethodHints(Qt::ImhFormattedNumbersOnly);

    auto* type = sizedField(QStringLiteral("Type"), m_type, roomFieldWidth);
    // The suggested types appear as help text only, and the input accepts any other type as well.
    type->setHelp(suggestedRoomTypes().join(QStringLiteral(" · ")));

    auto* fields = new QWidget;
    auto* flow = new FlowLayout(formFieldGap, formFieldGap, fields);
    flow->setContentsMargins(0, 0, 0, 0);
    flow->addWidget(sizedField(QStringLiteral("Room name / number"), m_name, roomFieldWidth));
    flow->addWidget(type);
    flow->addWidget(sizedField(QStringLiteral("Rate per night"), m_rate, roomFieldWidth));
    // Spans two fields and the gap between them.
    flow->addWidget(
        sizedField(QStringLiteral("Notes (optional)"), m_notes, 2 * roomFieldWidth + formFieldGap));

    addFields(fields);
}

void RoomFormCard::showForm(const RoomForm& form, const std::optional<QString>& error,
                            bool saving) {
    m_form = form;
    // A form with a room id belongs to an existing room. The title is set on every call, since the
    // constructor starts with "New room".
    setTitle(form.roomId ? QStringLiteral("Edit room") : QStringLiteral("New room"));
    showInputText(m_name, form.name);
    showInputText(m_type, form.type);
    showInputText(m_rate, form.rate);
    showInputText(m_notes, form.notes);
    showProgress(error, saving);
}

} // namespace brisklane
