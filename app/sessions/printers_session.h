#pragma once

#include "models/printer_config.h"
#include "models/printer_form.h"
#include "services/system_printers.h"
#include "sessions/record_list_session.h"

#include <optional>
#include <vector>

namespace brisklane {

class AppState;

/// The printers screen's state: the receipt printers the service keeps, the "New printer" form
/// with its scan of the printers the operating system knows, and per printer: make default, test
/// print, remove. changed() also tells of the scan and of the test message.
class PrintersSession : public RecordListSession<PrinterConfig, PrinterForm> {
public:
    explicit PrintersSession(AppState& state, QObject* parent = nullptr);

    const std::optional<QString>& testMessage() const { return m_testMessage; }
    const std::vector<SystemPrinter>& detectedPrinters() const { return m_detected; }
    bool isScanning() const { return m_scanning; }
    const std::optional<QString>& scanMessage() const { return m_scanMessage; }

    /// A fresh form without the last error, then a scan.
    void addPrinter();
    /// Scans again, unless a scan is running.
    void detectPrinters();
    /// Fills the open form with a detected printer: a USB printer at its identifier.
    void pickDetected(const SystemPrinter& printer);
    void setDefault(const PrinterConfig& printer);
    void remove(const PrinterConfig& printer);
    /// Prints a test receipt: a network printer through the service, any other through this
    /// computer's spooler. The outcome shows as the test message.
    void test(const PrinterConfig& printer);

private:
    QCoro::Task<> scan();
    QCoro::Task<> testPrint(PrinterConfig printer);

    AppState& m_state;
    std::optional<QString> m_testMessage;
    std::vector<SystemPrinter> m_detected;
    bool m_scanning = false;
    std::optional<QString> m_scanMessage;
};

} // namespace brisklane
