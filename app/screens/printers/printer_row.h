#pragma once

#include "models/printer_config.h"

#include <QWidget>

namespace brisklane {

/// Where a printer is reached, as its row shows it: host and port for a network printer,
/// otherwise its address (empty when it has none).
QString printerLocation(const PrinterConfig& printer);

/// One printer of the list: name, "Default" badge and location on the left; its type and the
/// "Make default" (not on the default printer), "Test print" (not for Bluetooth) and "Remove"
/// buttons on the right.
class PrinterRow : public QWidget {
    Q_OBJECT
public:
    explicit PrinterRow(const PrinterConfig& printer, QWidget* parent = nullptr);

signals:
    void makeDefaultClicked();
    void testClicked();
    void removeClicked();
};

} // namespace brisklane
