#pragma once

#include "services/system_printers.h"

#include <QFrame>
#include <QList>
#include <optional>
#include <vector>

class QLabel;
class QProgressBar;
class QPushButton;

namespace brisklane {

class FlowLayout;
class PrinterChip;

/// The tinted box at the top of the printer form: the printers the operating system knows, as
/// chips to pick from, with the button that scans for them again.
class PrinterScanBox : public QFrame {
    Q_OBJECT
public:
    explicit PrinterScanBox(QWidget* parent = nullptr);

    /// While scanning: the button reads "Scanning…" and a progress bar runs. Otherwise one chip
    /// per printer (the one whose identifier is `chosenAddress` filled) and the message, if any.
    void showScan(const std::vector<SystemPrinter>& detected, bool scanning,
                  const std::optional<QString>& message, const QString& chosenAddress);

    QList<PrinterChip*> chips() const { return m_chips; }

signals:
    void scanClicked();
    void printerPicked(const brisklane::SystemPrinter& printer);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void showChips(const std::vector<SystemPrinter>& detected);

    QPushButton* m_scan;
    QProgressBar* m_progress;
    QWidget* m_chipArea;
    FlowLayout* m_chipLayout;
    QList<PrinterChip*> m_chips;
    QLabel* m_message;
};

} // namespace brisklane
