#pragma once

#include "models/printer_config.h"
#include "models/printer_form.h"
#include "services/system_printers.h"

#include <QList>
#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>
#include <vector>

class QPushButton;
class QVBoxLayout;

namespace brisklane {

class AppState;
class PrinterFormCard;
class PrinterList;

/// "Printers & cash drawer": the receipt printers the service keeps, a form to add one (starting
/// with a scan of the printers the operating system knows), and per printer: make default, test
/// print, remove. The default printer also opens the cash drawer: every receipt job ends with the
/// drawer kick.
class PrintersScreen : public QWidget {
    Q_OBJECT
public:
    explicit PrintersScreen(AppState& state, QWidget* parent = nullptr);

    const QList<PrinterConfig>& printers() const { return m_printers; }
    const std::optional<PrinterForm>& form() const { return m_form; }
    const std::optional<QString>& formError() const { return m_formError; }
    bool isSaving() const { return m_saving; }
    const std::optional<QString>& testMessage() const { return m_testMessage; }
    const std::vector<SystemPrinter>& detectedPrinters() const { return m_detected; }
    bool isScanning() const { return m_scanning; }
    const std::optional<QString>& scanMessage() const { return m_scanMessage; }

    /// The form card while a form is open, else null.
    PrinterFormCard* formCard() const { return m_formCard; }
    PrinterList* printerList() const { return m_list; }

public slots:
    /// "Add printer": a fresh form, then a scan.
    void addPrinter();
    void cancelForm();
    void refresh();
    void detectPrinters();
    void pickDetected(const brisklane::SystemPrinter& printer);
    void save();
    void setDefault(const brisklane::PrinterConfig& printer);
    void test(const brisklane::PrinterConfig& printer);
    void remove(const brisklane::PrinterConfig& printer);

private:
    void rebuild();
    void showPrinters();
    void dropFormCard();

    QCoro::Task<> loadPrinters();
    QCoro::Task<> scan();
    QCoro::Task<> savePrinter(PrinterForm form);
    QCoro::Task<> makeDefault(QString id);
    QCoro::Task<> testPrint(PrinterConfig printer);
    QCoro::Task<> removePrinter(QString id);

    AppState& m_state;
    QList<PrinterConfig> m_printers;
    std::optional<PrinterForm> m_form;
    std::optional<QString> m_formError;
    bool m_saving = false;
    std::optional<QString> m_testMessage;
    std::vector<SystemPrinter> m_detected;
    bool m_scanning = false;
    std::optional<QString> m_scanMessage;

    QVBoxLayout* m_column;
    PrinterFormCard* m_formCard = nullptr;
    PrinterList* m_list;
};

} // namespace brisklane
