#pragma once

#include "components/form_card.h"
#include "models/printer_form.h"
#include "services/system_printers.h"

#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace brisklane {

class PrinterScanBox;

/// The "New printer" card: the scan box and the inputs of a PrinterForm in a form card. The
/// inputs report every keystroke through edited(); the card shows the form it is given and never
/// converts anything itself.
class PrinterFormCard : public FormCard {
    Q_OBJECT
public:
    explicit PrinterFormCard(QWidget* parent = nullptr);

    /// Shows the form as it now is. Inputs being typed in keep their text and cursor; whenever
    /// the network inputs appear (first shown, or back after another type), the host input shows
    /// the form's host and the port input starts at "9100".
    void showForm(const PrinterForm& form, const std::optional<QString>& error, bool saving);
    void showScan(const std::vector<SystemPrinter>& detected, bool scanning,
                  const std::optional<QString>& message);

    PrinterScanBox* scanBox() const { return m_scanBox; }

signals:
    void edited(const brisklane::PrinterForm& form);
    void scanClicked();
    void printerPicked(const brisklane::SystemPrinter& printer);

private:
    PrinterForm m_form;
    bool m_networkShown = false;
    PrinterScanBox* m_scanBox;
    QLineEdit* m_name;
    QComboBox* m_type;
    QWidget* m_networkFields;
    QLineEdit* m_host;
    QLineEdit* m_port;
    QWidget* m_addressField;
    QLabel* m_addressLabel;
    QLineEdit* m_address;
    QCheckBox* m_default;
    QLabel* m_note;
};

} // namespace brisklane
