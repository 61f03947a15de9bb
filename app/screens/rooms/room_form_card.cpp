/*
 * Lays out the room form and keeps a working copy of it in m_form, to which the four inputs are
 * bound. Data comes in through showForm(), which replaces that copy and refreshes the inputs,
 * title, error and save button. Typed changes go out through edited(), and the buttons only emit
 * signals: saving and closing are left to the owner, which reports progress by calling showForm()
 * again.
 */
#include "screens/rooms/room_form_card.h"

#include "components/bound_input.h"
#include "components/error_banner.h"
#include "components/flow_layout.h"
#include "components/input_text.h"
#include "components/labelled_field.h"
#include "components/text_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace brisklane {

namespace {

constexpr int roomFieldWidth = 240;

} // namespace

// Members are built in the order the class declares them, so m_form exists before boundInput
// receives it. It must stay declared above the inputs.
RoomFormCard::RoomFormCard(QWidget* parent)
    : QFrame(parent)
    , m_title(styledLabel(QString(), TextStyle::heading))
    , m_name(boundInput(this, m_form, &RoomForm::name, "roomNameInput"))
    , m_type(boundInput(this, m_form, &RoomForm::type, "roomTypeInput"))
    , m_rate(boundInput(this, m_form, &RoomForm::rate, "roomRateInput"))
    , m_notes(boundInput(this, m_form, &RoomForm::notes, "roomNotesInput"))
    , m_error(new ErrorBanner)
    , m_save(new QPushButton)
    , m_cancel(new QPushButton(QStringLiteral("Cancel"))) {
    setObjectName(QStringLiteral("roomFormCard"));
    setProperty("card", true);

    m_title->setObjectName(QStringLiteral("roomFormTitle"));
    // This is a hint for on-screen keyboards, not a validator: other text can still be entered.
    m_rate->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    m_error->setObjectName(QStringLiteral("roomFormError"));
    m_save->setObjectName(QStringLiteral("saveRoomButton"));
    // Set before the button is first shown, so the style sheet sees it without a repolish.
    m_save->setProperty("variant", "filled");
    m_cancel->setObjectName(QStringLiteral("cancelRoomButton"));
    for (QPushButton* button : {m_save, m_cancel}) {
        button->setMinimumHeight(40);
        button->setCursor(Qt::PointingHandCursor);
    }
    connect(m_save, &QPushButton::clicked, this, &RoomFormCard::saveClicked);
    connect(m_cancel, &QPushButton::clicked, this, &RoomFormCard::cancelClicked);

    auto* type = sizedField(QStringLiteral("Type"), m_type, roomFieldWidth);
    type->setHelp(suggestedRoomTypes().join(QStringLiteral(" · ")));

    auto* fields = new QWidget;
    auto* flow = new FlowLayout(formFieldGap, formFieldGap, fields);
    flow->setContentsMargins(0, 0, 0, 0);
    flow->addWidget(sizedField(QStringLiteral("Room name / number"), m_name, roomFieldWidth));
    flow->addWidget(type);
    flow->addWidget(sizedField(QStringLiteral("Rate per night"), m_rate, roomFieldWidth));
    // Two field widths plus the gap between them, 480 pixels and one gap, so the notes span
    // exactly two columns.
    flow->addWidget(
        sizedField(QStringLiteral("Notes (optional)"), m_notes, 2 * roomFieldWidth + formFieldGap));

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addWidget(m_save);
    buttons->addWidget(m_cancel);
    buttons->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 18, 20, 20);
    layout->setSpacing(14);
    layout->addWidget(m_title);
    layout->addWidget(fields);
    layout->addWidget(m_error);
    // The buttons were made without a parent; adding their layout here makes them children of the
    // card, which then deletes them.
    layout->addLayout(buttons);
}

void RoomFormCard::showForm(const RoomForm& form, const std::optional<QString>& error,
                            bool saving) {
    // roomId has no input, so this assignment is the only way the card learns which room is
    // edited. Without it, later edits would be reported with the previous room's id.
    m_form = form;
    m_title->setText(form.roomId ? QStringLiteral("Edit room") : QStringLiteral("New room"));
    showInputText(m_name, form.name);
    showInputText(m_type, form.type);
    showInputText(m_rate, form.rate);
    showInputText(m_notes, form.notes);
    m_error->setMessage(error);
    m_save->setText(saving ? QStringLiteral("Saving…") : QStringLiteral("Save room"));
    // A disabled button emits no clicks, so a save cannot be asked for twice while one is running.
    // Cancel stays enabled.
    m_save->setEnabled(!saving);
}

} // namespace brisklane
