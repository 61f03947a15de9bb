/*
 * Shows a BookingForm in inputs and drop-downs and reports what the user changes. The card keeps a
 * working copy of the form in m_form: a change writes its one field there and the whole copy goes
 * out through edited(). The owner answers by calling showForm(), which replaces the copy and sets
 * the widgets from it. The typed bank name travels separately and is not part of that copy.
 */
#include "screens/rooms/booking_form_card.h"

#include "components/bound_input.h"
#include "components/flow_layout.h"
#include "components/input_text.h"
#include "components/labelled_field.h"
#include "models/transfer_bank.h"

#include <QComboBox>
#include <QLineEdit>

namespace brisklane {

namespace {

constexpr int bookingFieldWidth = 240;

// Creates a drop-down without a parent; it gets one when its field is put into the card's layout.
QComboBox* comboBox(const char* name) {
    auto* combo = new QComboBox;
    combo->setObjectName(QString::fromLatin1(name));
    combo->setMaxVisibleItems(12);
    return combo;
}

// Finds the position of a payment method in bookingPaymentMethods(). The constructor fills the
// payment drop-down from the same list in the same order, so the position is also the row there. A
// method that is not in the list gives -1, which leaves the drop-down with nothing selected.
int paymentIndex(const std::optional<QString>& method) {
    const auto& methods = bookingPaymentMethods();
    for (qsizetype i = 0; i < methods.size(); ++i)
        if (methods[i].value == method)
            return static_cast<int>(i);
    return -1;
}

} // namespace

// The initialisers depend on the declaration order in the class: m_form comes before the inputs
// bound to it, and m_bank and m_bankName come before the fields that wrap them. Moving these
// members would hand out pointers that are not set yet.
BookingFormCard::BookingFormCard(QWidget* parent)
    : FormCard({QStringLiteral("New booking"), QStringLiteral("Save booking")},
               {"bookingFormCard", "bookingFormError", "saveBookingButton", "cancelBookingButton"},
               parent)
    , m_room(comboBox("bookingRoomCombo"))
    , m_guestName(boundInput(this, m_form, &BookingForm::guestName, "guestNameInput"))
    , m_guestPhone(boundInput(this, m_form, &BookingForm::guestPhone, "guestPhoneInput"))
    , m_checkIn(boundInput(this, m_form, &BookingForm::checkIn, "checkInInput"))
    , m_checkOut(boundInput(this, m_form, &BookingForm::checkOut, "checkOutInput"))
    , m_total(boundInput(this, m_form, &BookingForm::totalAmount, "totalAmountInput"))
    , m_payment(comboBox("bookingPaymentCombo"))
    , m_bank(comboBox("bookingBankCombo"))
    , m_bankName(new QLineEdit)
    , m_notes(boundInput(this, m_form, &BookingForm::notes, "bookingNotesInput"))
    , m_bankField(sizedField(QStringLiteral("Bank"), m_bank, bookingFieldWidth))
    , m_bankNameField(sizedField(QStringLiteral("Bank name"), m_bankName, bookingFieldWidth)) {
    m_room->setPlaceholderText(QStringLiteral("Choose a room"));
    // activated fires only when the user picks an entry, not when showForm() sets the index. With
    // currentIndexChanged, showing a form would be reported back as an edit.
    connect(m_room, &QComboBox::activated, this, [this](int index) {
        m_form.roomId = m_room->itemData(index).toString();
        emit edited(m_form);
    });
    // This only suggests a keyboard layout to input methods; other characters can still be typed,
    // so the text may not be a number.
    m_total->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    for (const BookingPaymentMethod& method : bookingPaymentMethods())
        m_payment->addItem(method.label);
    connect(m_payment, &QComboBox::activated, this, [this](int index) {
        // The row index is used directly as an index into the list the drop-down was filled from.
        m_form.paymentMethod = bookingPaymentMethods().at(index).value;
        emit edited(m_form);
    });
    m_bank->addItems(bankList());
    m_bank->setPlaceholderText(QStringLiteral("Choose a bank"));
    connect(m_bank, &QComboBox::activated, this, [this](int index) {
        m_form.transferBank = m_bank->itemText(index);
        emit edited(m_form);
    });
    m_bankName->setObjectName(QStringLiteral("bookingBankNameInput"));
    // textEdited, unlike textChanged, stays silent when the text is set from code, so showing the
    // bank name does not report it again.
    connect(m_bankName, &QLineEdit::textEdited, this, &BookingFormCard::bankNameEdited);

    auto* fields = new QWidget;
    auto* flow = new FlowLayout(formFieldGap, formFieldGap, fields);
    flow->setContentsMargins(0, 0, 0, 0);
    flow->addWidget(sizedField(QStringLiteral("Room"), m_room, bookingFieldWidth));
    flow->addWidget(sizedField(QStringLiteral("Guest name"), m_guestName, bookingFieldWidth));
    flow->addWidget(
        sizedField(QStringLiteral("Guest phone (optional)"), m_guestPhone, bookingFieldWidth));
    flow->addWidget(
        sizedField(QStringLiteral("Check-in (YYYY-MM-DD)"), m_checkIn, bookingFieldWidth));
    flow->addWidget(
        sizedField(QStringLiteral("Check-out (YYYY-MM-DD)"), m_checkOut, bookingFieldWidth));
    flow->addWidget(sizedField(QStringLiteral("Total amount"), m_total, bookingFieldWidth));
    flow->addWidget(
        sizedField(QStringLiteral("Payment method (optional)"), m_payment, bookingFieldWidth));
    flow->addWidget(m_bankField);
    flow->addWidget(m_bankNameField);
    // As wide as two ordinary fields and the gap between them, 480 plus formFieldGap, so the notes
    // line up with the columns above.
    flow->addWidget(sizedField(QStringLiteral("Notes (optional)"), m_notes,
                               2 * bookingFieldWidth + formFieldGap));

    addFields(fields);
}

// Refills the drop-down only when the number, order, ids or names of the rooms differ from what it
// holds. Renaming one room is enough for a refill, while a repeated call with the same list leaves
// the items and the selection alone.
void BookingFormCard::showRooms(const QList<Room>& rooms) {
    bool same = m_room->count() == rooms.size();
    for (qsizetype i = 0; same && i < rooms.size(); ++i)
        same = m_room->itemData(static_cast<int>(i)).toString() == rooms[i].id &&
               m_room->itemText(static_cast<int>(i)) == rooms[i].name;
    if (same)
        return;
    m_room->clear();
    for (const Room& room : rooms)
        m_room->addItem(room.name, room.id);
}

void BookingFormCard::showForm(const BookingForm& form, const QList<Room>& rooms,
                               const QString& bankName, const std::optional<QString>& error,
                               bool saving) {
    // Taken over before the widgets are set, so that the next edit starts from the fields given
    // here and not from an older form.
    m_form = form;
    showRooms(rooms);
    // Must follow showRooms(), since a refill loses the selection. An empty id, or one that is no
    // longer in the list, gives -1 and brings back the placeholder.
    m_room->setCurrentIndex(form.roomId.isEmpty() ? -1 : m_room->findData(form.roomId));
    showInputText(m_guestName, form.guestName);
    showInputText(m_guestPhone, form.guestPhone);
    showInputText(m_checkIn, form.checkIn);
    showInputText(m_checkOut, form.checkOut);
    showInputText(m_total, form.totalAmount);
    m_payment->setCurrentIndex(paymentIndex(form.paymentMethod));
    m_bank->setCurrentIndex(form.transferBank ? m_bank->findText(*form.transferBank) : -1);
    showInputText(m_bankName, bankName);
    showInputText(m_notes, form.notes);
    const bool transfer = form.paymentMethod == QStringLiteral("TRANSFER");
    // Hiding a bank field leaves the form's values as they are. The bank name needs both
    // conditions: a form that still holds otherBank but has been switched from transfer to another
    // method shows neither field.
    m_bankField->setVisible(transfer);
    m_bankNameField->setVisible(transfer && form.transferBank == otherBank);
    showProgress(error, saving);
}

} // namespace brisklane
