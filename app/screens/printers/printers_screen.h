#pragma once

#include "sessions/printers_session.h"

#include <QWidget>

namespace brisklane {

class AppState;
class FormCardHolder;
class PrinterFormCard;
class PrinterList;

/// "Printers & cash drawer": the receipt printers the service keeps, a form to add one (starting
/// with a scan of the printers the operating system knows), and per printer: make default, test
/// print, remove. The default printer also opens the cash drawer: every receipt job ends with the
/// drawer kick. Shows its PrintersSession and forwards the clicks to it.
class PrintersScreen : public QWidget {
    Q_OBJECT
public:
    explicit PrintersScreen(AppState& state, QWidget* parent = nullptr);

    PrintersSession& session() { return m_session; }
    /// The form card while a form is open, else null.
    PrinterFormCard* formCard() const;
    PrinterList* printerList() const { return m_list; }

private:
    void showState();

    PrintersSession m_session;
    PrinterList* m_list;
    FormCardHolder* m_card;
};

} // namespace brisklane
