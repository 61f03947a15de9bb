#pragma once

#include "services/system_printers.h"

#include <QAbstractButton>

namespace brisklane {

/// One printer found by the scan: a rounded chip with a printer icon and the printer's display
/// name, filled in the accent with white text while it is the form's chosen printer.
class PrinterChip : public QAbstractButton {
    Q_OBJECT
public:
    explicit PrinterChip(SystemPrinter printer, QWidget* parent = nullptr);

    const SystemPrinter& printer() const { return m_printer; }
    bool isChosen() const { return m_chosen; }
    void setChosen(bool chosen);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    SystemPrinter m_printer;
    bool m_chosen = false;
    bool m_hovered = false;
};

} // namespace brisklane
