#pragma once

#include "models/vendor_form.h"

#include <QFrame>
#include <optional>

class QLineEdit;
class QPushButton;

namespace brisklane {

class ErrorBanner;

/// The "New vendor" card: the inputs of a VendorForm, the error banner and the save and cancel
/// buttons. The inputs report every keystroke through edited(); the card shows the form it is
/// given and never converts anything itself.
class VendorFormCard : public QFrame {
    Q_OBJECT
public:
    explicit VendorFormCard(QWidget* parent = nullptr);

    /// Shows the form as it now is; inputs being typed in keep their text and cursor.
    void showForm(const VendorForm& form, const std::optional<QString>& error, bool saving);

signals:
    void edited(const brisklane::VendorForm& form);
    void saveClicked();
    void cancelClicked();

private:
    VendorForm m_form;
    QLineEdit* m_name;
    QLineEdit* m_contactName;
    QLineEdit* m_phone;
    QLineEdit* m_email;
    QLineEdit* m_address;
    ErrorBanner* m_error;
    QPushButton* m_save;
    QPushButton* m_cancel;
};

} // namespace brisklane
