#pragma once

#include "components/form_card.h"
#include "models/room_form.h"

#include <optional>

class QLineEdit;

namespace brisklane {

/// The "New room" or "Edit room" card: the inputs of a RoomForm in a form card. The inputs report
/// every keystroke through edited(); the card shows the form it is given and never converts
/// anything itself.
class RoomFormCard : public FormCard {
    Q_OBJECT
public:
    explicit RoomFormCard(QWidget* parent = nullptr);

    /// Shows the form as it now is; inputs being typed in keep their text and cursor.
    void showForm(const RoomForm& form, const std::optional<QString>& error, bool saving);

signals:
    void edited(const brisklane::RoomForm& form);

private:
    RoomForm m_form;
    QLineEdit* m_name;
    QLineEdit* m_type;
    QLineEdit* m_rate;
    QLineEdit* m_notes;
};

} // namespace brisklane
