/*
 * Joins the printers session to the widgets that show it. Clicks in the header, the list and the
 * form card only call the session; they do not touch the widgets themselves. The session's changed
 * signal then runs showState, which reads the list, the test message and the form card's content
 * from the session again. A change of the app's state runs it too.
 */
#include "screens/printers/printers_screen.h"

#include "components/form_card_holder.h"
#include "components/header_action.h"
#include "components/page_header.h"
#include "components/scroll_page.h"
#include "screens/printers/printer_form_card.h"
#include "screens/printers/printer_list.h"
#include "state/app_state.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace brisklane {

PrintersScreen::PrintersScreen(AppState& state, QWidget* parent)
    : QWidget(parent)
    , m_session(state)
    , m_list(new PrinterList) {
    setObjectName(QStringLiteral("printersScreen"));
    QVBoxLayout* column = makeScrollPage(this);

    QPushButton* add =
        headerAction(QStringLiteral("printer"), QStringLiteral("Add printer"), "addPrinterButton");
    connect(add, &QPushButton::clicked, this, [this] { m_session.addPrinter(); });

    column->addWidget(new PageHeader(
        QStringLiteral("Printers & cash drawer"),
        QStringLiteral("The drawer opens automatically through whichever printer is set as "
                       "default — it fires the drawer-kick byte sequence as part of the same "
                       "print job, so there is nothing separate to configure for the drawer "
                       "itself."),
        add));
    column->addWidget(m_list);
    column->addStretch(1);

    const auto& form = m_session.form();
    // The first callback fills the card and dereferences form.form() without a test, so it may run
    // only while a form is open. The second one connects a card's signals: a card that did not
    // pass through it would scan and pick without effect.
    m_card = holdListForm<PrinterFormCard>(
        m_session, column, 1,
        [this, &form](PrinterFormCard& card) {
            card.showForm(*form.form(), form.error(), form.isSaving());
            card.showScan(m_session.detectedPrinters(), m_session.isScanning(),
                          m_session.scanMessage());
        },
        this,
        [this](PrinterFormCard* card) {
            connect(card, &PrinterFormCard::scanClicked, this,
                    [this] { m_session.detectPrinters(); });
            connect(card, &PrinterFormCard::printerPicked, this,
                    [this](const SystemPrinter& printer) { m_session.pickDetected(printer); });
        });

    connect(m_list, &PrinterList::makeDefaultClicked, this,
            [this](const PrinterConfig& printer) { m_session.setDefault(printer); });
    connect(m_list, &PrinterList::testClicked, this,
            [this](const PrinterConfig& printer) { m_session.test(printer); });
    connect(m_list, &PrinterList::removeClicked, this,
            [this](const PrinterConfig& printer) { m_session.remove(printer); });
    connect(&m_session, &ListProgress::changed, this, &PrintersScreen::showState);
    // The rows take the theme's colours when they are made.
    connect(&state, &AppState::changed, this, &PrintersScreen::showState);

    // Needs m_card, so it comes after the holder is made. It shows the session as it starts out;
    // refresh() follows once the signals are connected, so that the changes it reports are shown.
    showState();
    m_session.refresh();
}

// The cast is not checked at run time. It holds because the constructor asks holdListForm for a
// PrinterFormCard, and a null card stays null.
PrinterFormCard* PrintersScreen::formCard() const {
    return static_cast<PrinterFormCard*>(m_card->card());
}

// The list, the test message under it, and the scan in the form card while a form is open.
void PrintersScreen::showState() {
    m_list->showPrinters(m_session.records());
    m_list->showTestMessage(m_session.testMessage());
    m_card->update();
}

} // namespace brisklane
