#pragma once

#include "services/system_printers.h"

#include <QDialog>
#include <optional>

namespace brisklane {

/// Offers the printers the operating system knows as the till's receipt printer, or says how
/// to connect one when there is none. Tapping a printer accepts with it; "Not now" rejects.
class PrinterSetupDialog : public QDialog {
    Q_OBJECT
public:
    explicit PrinterSetupDialog(const std::vector<SystemPrinter>& found, QWidget* parent = nullptr);

    /// The printer tapped, once accepted.
    const std::optional<SystemPrinter>& chosen() const { return m_chosen; }

private:
    QWidget* row(const SystemPrinter& printer);

    std::optional<SystemPrinter> m_chosen;
};

} // namespace brisklane
