/*
 * Runs the printer administration page: it keeps the loaded printers, the open form and the scan,
 * save and test states, and passes them down to the list and the form card. Signals from those
 * widgets come back to slots here, which change the state or start a coroutine, and rebuild() then
 * shows the result. The rows are made apart from that, in showPrinters(), after a load or a change
 * in AppState. Each coroutine holds a QPointer to the screen and checks it after waiting, since
 * the screen may be gone by then.
 */
#include "screens/admin/printers_screen.h"

#include "api/api_client.h"
#include "components/error_text.h"
#include "components/page_header.h"
#include "models/record_list.h"
#include "screens/admin/printers/printer_form_card.h"
#include "screens/admin/printers/printer_list.h"
#include "screens/admin/printers/test_receipt.h"
#include "services/receipt_printer.h"
#include "state/app_state.h"
#include "theme/icons.h"

#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace brisklane {

namespace {

// Only isDefault is sent, so the update names no other field of the printer.
Json makeDefaultBody() {
    Json body = Json::object();
    body["isDefault"] = true;
    return body;
}

} // namespace

PrintersScreen::PrintersScreen(AppState& state, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
    , m_column(new QVBoxLayout)
    , m_list(new PrinterList) {
    setObjectName(QStringLiteral("printersScreen"));
    setProperty("surfaceRole", "page");
    setAttribute(Qt::WA_StyledBackground);

    auto* add = new QPushButton(themedIcon(QStringLiteral("printer"), &AppTokens::text),
                                QStringLiteral("Add printer"));
    add->setObjectName(QStringLiteral("addPrinterButton"));
    add->setCursor(Qt::PointingHandCursor);
    connect(add, &QPushButton::clicked, this, &PrintersScreen::addPrinter);

    auto* content = new QWidget;
    content->setLayout(m_column);
    m_column->setContentsMargins(28, 24, 28, 24);
    m_column->setSpacing(20);
    m_column->addWidget(new PageHeader(
        QStringLiteral("Printers & cash drawer"),
        QStringLiteral("The drawer opens automatically through whichever printer is set as "
                       "default — it fires the drawer-kick byte sequence as part of the same "
                       "print job, so there is nothing separate to configure for the drawer "
                       "itself."),
        add));
    m_column->addWidget(m_list);
    m_column->addStretch(1);

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The content follows the width of the viewport, and long names and locations in the rows are
    // shortened, so there is no need to scroll sideways.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(content);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);

    connect(m_list, &PrinterList::makeDefaultClicked, this, &PrintersScreen::setDefault);
    connect(m_list, &PrinterList::testClicked, this, &PrintersScreen::test);
    connect(m_list, &PrinterList::removeClicked, this, &PrintersScreen::remove);
    // The rows take the theme's colours when they are made.
    connect(&m_state, &AppState::changed, this, &PrintersScreen::showPrinters);

    // Shows the page at once with an empty list and no form; the rows come when the answer to
    // refresh() arrives.
    showPrinters();
    rebuild();
    refresh();
}

// Shows the state: the form card while a form is open, the test message under the list.
void PrintersScreen::rebuild() {
    if (m_form && !m_formCard) {
        m_formCard = new PrinterFormCard(*m_form);
        // The edited form comes back to the card through rebuild(), so m_form stays the one copy
        // that saving reads.
        connect(m_formCard, &PrinterFormCard::edited, this, [this](const PrinterForm& form) {
            m_form = form;
            rebuild();
        });
        connect(m_formCard, &PrinterFormCard::scanClicked, this, &PrintersScreen::detectPrinters);
        connect(m_formCard, &PrinterFormCard::printerPicked, this, &PrintersScreen::pickDetected);
        connect(m_formCard, &PrinterFormCard::saveClicked, this, &PrintersScreen::save);
        connect(m_formCard, &PrinterFormCard::cancelClicked, this, &PrintersScreen::cancelForm);
        // Index 0 is the page header, so the card goes between it and the list.
        m_column->insertWidget(1, m_formCard);
        m_formCard->show();
    } else if (!m_form && m_formCard) {
        dropFormCard();
    }
    // The branches above keep card and form in step: a form without a card gets one, and a card
    // without a form is dropped. A card at this point therefore means that m_form holds a value.
    if (m_formCard) {
        m_formCard->showForm(*m_form, m_formError, m_saving);
        m_formCard->showScan(m_detected, m_scanning, m_scanMessage);
    }
    m_list->showTestMessage(m_testMessage);
}

void PrintersScreen::showPrinters() {
    m_list->showPrinters(m_printers);
}

// Drops the form card; it goes once control is back in the event loop, as its own buttons may
// be what closed it.
void PrintersScreen::dropFormCard() {
    if (!m_formCard)
        return;
    // The card lives on until the event loop deletes it, so it is hidden now. Clearing the pointer
    // at once lets rebuild() make a new card in the same call, as addPrinter() needs.
    m_formCard->hide();
    m_formCard->deleteLater();
    m_formCard = nullptr;
}

// Dropping the card first makes rebuild() create a new one, so nothing typed in an earlier form is
// carried over. If a scan is already running, no second one starts, and its result appears in the
// new card.
void PrintersScreen::addPrinter() {
    dropFormCard();
    m_form = PrinterForm{};
    m_formError.reset();
    rebuild();
    detectPrinters();
}

// A scan under way isn't stopped: it still stores its result, and rebuild() simply has no card to
// show it in.
void PrintersScreen::cancelForm() {
    m_form.reset();
    rebuild();
}

// Loading

void PrintersScreen::refresh() {
    loadPrinters();
}

// Failures end here and don't reach a caller that awaits this, so a reload that fails after a
// printer was created doesn't show up as an error in saving it.
QCoro::Task<> PrintersScreen::loadPrinters() {
    const QPointer self{this};
    try {
        const Json answer = co_await m_state.api()->listPrinters();
        if (!self)
            co_return;
        m_printers = recordsFrom<PrinterConfig>(answer, "printers");
        showPrinters();
        rebuild();
    } catch (const std::exception&) {
        // A failed load leaves the list as it was.
    }
}

// Scanning

void PrintersScreen::detectPrinters() {
    if (!m_scanning)
        scan();
}

QCoro::Task<> PrintersScreen::scan() {
    const QPointer self{this};
    // Set before the first co_await, so that detectPrinters() already sees it if it is called
    // again while this scan waits.
    m_scanning = true;
    m_scanMessage.reset();
    rebuild();
    try {
        std::vector<SystemPrinter> found = co_await listSystemPrinters();
        if (!self)
            co_return;
        m_detected = std::move(found);
        if (m_detected.empty())
            m_scanMessage = QStringLiteral(
                "No printers detected on this PC. Make sure the Xprinter (or other USB printer) "
                "is powered on, connected, and its driver is installed as a system printer.");
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        m_scanMessage = QStringLiteral("Could not scan for printers: ") + errorText(error);
    }
    // Reached after success and failure alike; if it stayed true, detectPrinters() would refuse
    // every later scan. After a failure m_detected still holds the printers found before.
    m_scanning = false;
    rebuild();
}

// Overwrites the type, name and address but leaves the rest of the form as it was. Without an open
// form the pick is ignored.
void PrintersScreen::pickDetected(const SystemPrinter& printer) {
    if (!m_form)
        return;
    m_form->type = PrinterType::usb;
    m_form->name = printer.displayName;
    m_form->address = printer.identifier;
    rebuild();
}

// Saving

void PrintersScreen::save() {
    // The m_saving check keeps a second click from creating the printer twice. The coroutine gets
    // its own copy of the form, so later edits don't touch the one being saved.
    if (m_form && !m_saving)
        savePrinter(*m_form);
}

QCoro::Task<> PrintersScreen::savePrinter(PrinterForm form) {
    const QPointer self{this};
    m_formError.reset();
    rebuild();
    // A name of spaces only, such as "   ", counts as missing, and nothing is sent. This return
    // comes before m_saving is set, so there is no flag to put back.
    if (form.name.trimmed().isEmpty()) {
        m_formError = QStringLiteral("Give the printer a name, e.g. \"Front counter\".");
        rebuild();
        co_return;
    }
    m_saving = true;
    rebuild();
    try {
        co_await m_state.api()->createPrinter(form.createBody());
        if (!self)
            co_return;
        m_form.reset();
        rebuild();
        co_await loadPrinters();
    } catch (const std::exception& error) {
        // m_form is still set after a failed create, so the card stays open with what was typed,
        // next to the error.
        if (self)
            m_formError = errorText(error);
    }
    if (!self)
        co_return;
    m_saving = false;
    rebuild();
}

// Row actions

void PrintersScreen::setDefault(const PrinterConfig& printer) {
    makeDefault(printer.id);
}

// The id is taken by value because the row and its PrinterConfig may be replaced while this waits.
// The flags in m_printers aren't changed here; the reload brings them from the service.
QCoro::Task<> PrintersScreen::makeDefault(QString id) {
    const QPointer self{this};
    try {
        co_await m_state.api()->updatePrinter(id, makeDefaultBody());
        if (!self)
            co_return;
        co_await loadPrinters();
    } catch (const std::exception&) {
        // The list stays as it was.
    }
}

void PrintersScreen::remove(const PrinterConfig& printer) {
    removePrinter(printer.id);
}

QCoro::Task<> PrintersScreen::removePrinter(QString id) {
    const QPointer self{this};
    try {
        co_await m_state.api()->deletePrinter(id);
        if (!self)
            co_return;
        co_await loadPrinters();
    } catch (const std::exception&) {
        // The list stays as it was.
    }
}

void PrintersScreen::test(const PrinterConfig& printer) {
    testPrint(printer);
}

// A network printer is printed to by the service; any other through this PC's spooler.
QCoro::Task<> PrintersScreen::testPrint(PrinterConfig printer) {
    const QPointer self{this};
    m_testMessage = QStringLiteral("Testing ") + printer.name + QStringLiteral("…");
    rebuild();
    // A local, so both the try and the catch can fill it before it is known whether the screen
    // still exists.
    QString outcome;
    try {
        if (printer.type == PrinterType::network) {
            co_await m_state.api()->testPrinter(printer.id);
            outcome = QStringLiteral("test print sent.");
        } else {
            // A refused job comes back as false and not as an exception, so it gets its own text
            // here; thrown errors are worded in the catch.
            const bool accepted = co_await printReceiptDirect(
                printer.name,
                testReceipt(m_state.settings(), m_state.user(), std::chrono::system_clock::now()));
            outcome = accepted ? QStringLiteral("test print sent.")
                               : QStringLiteral("printer did not accept the job — check it is on "
                                                "and connected.");
        }
    } catch (const std::exception& error) {
        outcome = errorText(error);
    }
    if (!self)
        co_return;
    // Replaces the "Testing …" text, for example with "Front counter: test print sent."
    m_testMessage = printer.name + QStringLiteral(": ") + outcome;
    rebuild();
}

} // namespace brisklane
