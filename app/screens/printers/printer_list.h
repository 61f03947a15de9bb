#pragma once

#include "models/printer_config.h"

#include <QFrame>
#include <QList>
#include <optional>

class QLabel;
class QVBoxLayout;

namespace brisklane {

class PrinterRow;

/// The card listing the printers in the service's order, one PrinterRow each ("No printers
/// configured yet." when there are none), with the last test print's message under them.
class PrinterList : public QFrame {
    Q_OBJECT
public:
    explicit PrinterList(QWidget* parent = nullptr);

    /// Makes the rows again (the old ones go once control is back in the event loop, so a row
    /// may ask for this from its own button).
    void showPrinters(const QList<PrinterConfig>& printers);
    void showTestMessage(const std::optional<QString>& message);

    QList<PrinterRow*> rows() const { return m_rows; }

signals:
    void makeDefaultClicked(const brisklane::PrinterConfig& printer);
    void testClicked(const brisklane::PrinterConfig& printer);
    void removeClicked(const brisklane::PrinterConfig& printer);

private:
    QVBoxLayout* m_rowLayout;
    QList<PrinterRow*> m_rows;
    QLabel* m_empty;
    QLabel* m_testMessage;
};

} // namespace brisklane
