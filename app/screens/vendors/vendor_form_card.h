#pragma once

#include "components/form_card.h"
#include "models/vendor_form.h"

#include <optional>

class QLineEdit;

namespace brisklane {

/// The "New vendor" card: the inputs of a VendorForm in a form card. The inputs report every
/// keystroke through edited(); the card shows the form it is given and never converts anything
/// itself.
class VendorFormCard : public FormCard {
    Q_OBJECT
public:
    explicit VendorFormCard(QWidget* parent = nullptr);

    /// Shows the form as it now is; inputs being typed in keep their text and cursor.
    void showForm(const VendorForm& form, const std::optional<QString>& error, bool saving);

signals:
    void edited(const brisklane::VendorForm& form);

private:
    VendorForm m_form;
    QLineEdit* m_name;
    QLineEdit* m_contactName;
    QLineEdit* m_phone;
    QLineEdit* m_email;
    QLineEdit* m_address;
};

} // namespace brisklane
