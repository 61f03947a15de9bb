#pragma once

#include "components/form_card.h"
#include "models/booking_form.h"
#include "models/room.h"

#include <QList>
#include <optional>

class QComboBox;
class QLineEdit;

namespace brisklane {

class LabelledField;

/// The "New booking" card: the room drop-down, the guest and date inputs, the total, the payment
/// method with the bank for a transfer and the notes, in a form card. Every change is reported
/// through edited() (bankNameEdited() for the typed bank name, which the bookings tab keeps); the
/// card shows what it is given and never converts anything.
class BookingFormCard : public FormCard {
    Q_OBJECT
public:
    explicit BookingFormCard(QWidget* parent = nullptr);

    /// Shows the form as it now is, offering every room of the list; inputs being typed in keep
    /// their text and cursor.
    void showForm(const BookingForm& form, const QList<Room>& rooms, const QString& bankName,
                  const std::optional<QString>& error, bool saving);

signals:
    void edited(const brisklane::BookingForm& form);
    void bankNameEdited(const QString& name);

private:
    void showRooms(const QList<Room>& rooms);

    BookingForm m_form;
    QComboBox* m_room;
    QLineEdit* m_guestName;
    QLineEdit* m_guestPhone;
    QLineEdit* m_checkIn;
    QLineEdit* m_checkOut;
    QLineEdit* m_total;
    QComboBox* m_payment;
    QComboBox* m_bank;
    QLineEdit* m_bankName;
    QLineEdit* m_notes;
    LabelledField* m_bankField;
    LabelledField* m_bankNameField;
};

} // namespace brisklane
