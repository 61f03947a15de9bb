#pragma once

#include "screens/rooms/room_form.h"

#include <QFrame>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace brisklane {

class ErrorBanner;

/// The "New room" or "Edit room" card: the inputs of a RoomForm, the error banner and the save
/// and cancel buttons. The inputs report every keystroke through edited(); the card shows the
/// form it is given and never converts anything itself.
class RoomFormCard : public QFrame {
    Q_OBJECT
public:
    explicit RoomFormCard(QWidget* parent = nullptr);

    /// Shows the form as it now is; inputs being typed in keep their text and cursor.
    void showForm(const RoomForm& form, const std::optional<QString>& error, bool saving);

signals:
    void edited(const brisklane::RoomForm& form);
    void saveClicked();
    void cancelClicked();

private:
    RoomForm m_form;
    QLabel* m_title;
    QLineEdit* m_name;
    QLineEdit* m_type;
    QLineEdit* m_rate;
    QLineEdit* m_notes;
    ErrorBanner* m_error;
    QPushButton* m_save;
    QPushButton* m_cancel;
};

} // namespace brisklane
