#include "sessions/sell_session.h"

#include "api/api_client.h"
#include "api/error_text.h"
#include "api/raw_answer.h"
#include "common/receipt_escpos.h"
#include "common/wire_texts.h"
#include "models/business_settings.h"
#include "models/cashier_discount.h"
#include "models/record_list.h"
#include "services/catalogue_loader.h"
#include "services/checkout.h"
#include "services/kept_answers.h"
#include "services/till_printing.h"
#include "state/app_state.h"

#include <QPointer>
#include <QScopeGuard>

namespace brisklane {

namespace {

Json usbPrinterBody(const SystemPrinter& printer) {
    return Json{{"name", printer.displayName.toStdString()},
                {"type", "USB"},
                {"address", printer.identifier.toStdString()},
                {"isDefault", true}};
}

QString skippedLinesText(int skipped) {
    return QString::number(skipped) +
           QStringLiteral(
               " item(s) from this held sale are no longer available and were left out.");
}

} // namespace

SellSession::SellSession(AppState& state, QObject* parent)
    : QObject(parent)
    , m_state(state)
    , m_loaded(std::make_shared<const ProductCatalogue>())
    , m_catalogue(m_loaded) {
    // Sales sent or queued change the stock shown; once the service answers again, its lists.
    m_reload.setSingleShot(true);
    m_reload.setInterval(reloadPause);
    connect(&m_reload, &QTimer::timeout, this, &SellSession::load);
    connect(&m_state, &AppState::outboxChanged, this, [this] {
        showStock();
        if (!m_state.isOffline())
            m_reload.start();
    });
}

std::optional<PrinterConfig> SellSession::defaultPrinter() const {
    return defaultPrinterIn(m_printers);
}

double SellSession::taxRate() const {
    const auto& settings = m_state.settings();
    return settings ? settings->taxRate : 0.0;
}

// The stock shown is the service's less what the sales waiting on this till took.
void SellSession::showStock() {
    m_catalogue = lessTaken(m_loaded, m_state.quantitiesWaiting());
    emit catalogueChanged();
}

void SellSession::setError(const std::optional<QString>& message) {
    m_error = message;
    emit errorChanged();
}

void SellSession::setBusy(bool busy) {
    m_busy = busy;
    emit busyChanged();
}

void SellSession::setReceiptPrint(ReceiptPrint print) {
    m_receiptPrint = std::move(print);
    emit receiptPrintChanged();
}

void SellSession::showNotFound(std::optional<QString> code) {
    m_notFound = std::move(code);
    m_notified = false;
    emit bannerChanged();
}

void SellSession::clearCart() {
    m_cart.clearAfterSale();
    emit cartChanged();
}

// Loading

void SellSession::load() {
    loadQuietly();
}

QCoro::Task<> SellSession::loadQuietly() {
    try {
        co_await loadLists();
    } catch (...) {
        // A background load that fails leaves the lists as they were.
    }
}

// Products first: without them the printers and the held count are not asked for.
QCoro::Task<> SellSession::loadLists() {
    const QPointer self{this};
    ++m_loadsRunning;
    // Counted down however the load ends, unless the session went first.
    const auto finished = qScopeGuard([self] {
        if (self)
            --self->m_loadsRunning;
    });
    ApiClient& api = *m_state.api();
    SharedCatalogue catalogue = co_await fetchKeptCatalogue(m_state);
    if (!self)
        co_return;
    m_loaded = std::move(catalogue);
    showStock();

    try {
        const QByteArray answer = co_await fetchKept(m_state, QStringLiteral("printers"),
                                                     QStringLiteral("/api/printers"));
        if (!self)
            co_return;
        m_printers = recordsFrom<PrinterConfig>(answerObjectOf(answer), "printers");
    } catch (const std::exception&) {
        if (!self)
            co_return;
    }

    try {
        // Kept for the receipts of sales made while the service is out of reach.
        co_await fetchSellingRules(m_state);
    } catch (const std::exception&) {
        if (!self)
            co_return;
    }

    try {
        const Json answer = co_await api.listHeldSales();
        if (!self)
            co_return;
        const auto held = answer.find("heldSales");
        if (held != answer.end() && held->is_array()) {
            m_heldCount = static_cast<int>(held->size());
            emit heldCountChanged();
        }
    } catch (const std::exception&) {
        // The count stays as it was.
    }
}

// Barcodes

void SellSession::submitBarcode(const QString& text) {
    findCode(text.trimmed());
}

QCoro::Task<> SellSession::findCode(QString code) {
    if (code.isEmpty())
        co_return;
    const QPointer self{this};
    showNotFound(std::nullopt);
    setError(std::nullopt);

    if (const Product* local = m_catalogue->findByBarcode(code)) {
        addToCart(*local);
        emit codeAdded();
        co_return;
    }
    // Offline the products kept last are all the till has.
    if (m_state.isOffline()) {
        showNotFound(code);
        co_return;
    }
    try {
        const Json answer = co_await m_state.api()->lookupBarcode(code);
        if (!self)
            co_return;
        const auto found = answer.find("found");
        if (found != answer.end() && found->is_boolean() && found->get<bool>()) {
            addToCart(Product::fromJson(answer.at("product")));
            emit codeAdded();
        } else {
            showNotFound(code);
        }
    } catch (...) {
        // Any other failure ends the submission quietly; the code stays in the entry.
    }
}

void SellSession::notifyAdmin() {
    if (m_notFound)
        reportMissing(*m_notFound);
}

QCoro::Task<> SellSession::reportMissing(QString code) {
    const QPointer self{this};
    try {
        co_await m_state.api()->reportMissingProduct(code);
        if (!self)
            co_return;
        m_notified = true;
        emit bannerChanged();
    } catch (...) {
        // The banner's button stays, so the cashier can try again.
    }
}

void SellSession::addToCart(const Product& product) {
    showNotFound(std::nullopt);
    m_cart.add(product);
    emit cartChanged();
}

// Checkout

void SellSession::charge() {
    if (!m_busy)
        chargeCart();
}

QCoro::Task<> SellSession::chargeCart() {
    const QPointer self{this};
    setError(std::nullopt);
    if (const auto refusal = checkoutRefusal()) {
        setError(refusal);
        co_return;
    }
    setBusy(true);
    std::optional<QString> failure;
    try {
        const QString key = m_cart.chargeKey();
        const ChargedSale sale = co_await chargeSale(m_state, m_cart, key);
        if (!self)
            co_return;
        // Printing runs beside the receipt on screen; the sale never waits for the printer.
        printAfterSale(sale.receipt, sale.queued);
        // The sale is recorded or kept: the next customer's scans start a new cart while the
        // receipt is still on screen.
        clearCart();
        m_saleShown = sale.queued;
        emit saleCharged(sale.receipt);
        co_return;
    } catch (const std::exception& error) {
        failure = errorText(error);
    }
    if (!self)
        co_return;
    setError(failure);
    setBusy(false);
}

// The cart's own checks, then the business's limit on the discount the signed-in role may give,
// which a sale kept offline must pass too: the service would refuse it when it is sent.
std::optional<QString> SellSession::checkoutRefusal() const {
    if (auto refusal = m_cart.checkoutError(taxRate()))
        return refusal;
    const auto& user = m_state.user();
    const double limit = m_state.settings().value_or(BusinessSettings{}).maxCashierDiscountPercent;
    return user ? cashierDiscountRefusal(m_cart, user->role, limit) : std::nullopt;
}

void SellSession::receiptClosed() {
    if (const std::optional<bool> queued = std::exchange(m_saleShown, std::nullopt))
        finishSale(*queued);
}

QCoro::Task<> SellSession::finishSale(bool queued) {
    const QPointer self{this};
    std::optional<QString> failure;
    try {
        if (!queued)
            co_await loadLists();
    } catch (const std::exception& error) {
        failure = errorText(error);
    }
    if (!self)
        co_return;
    if (failure)
        setError(failure);
    setBusy(false);
}

// Printing: the default USB printer gets the receipt; with no printer at all, a super admin is
// offered one that the operating system knows. The receipt of the sale that led to the offer is
// not printed afterwards.
QCoro::Task<> SellSession::printAfterSale(Json receipt, bool queued) {
    const QPointer self{this};
    const int run = ++m_printRun;
    const std::optional<PrinterConfig> printer = defaultPrinter();
    if (printer && printsFromThisTill(*printer)) {
        setReceiptPrint({ReceiptPrint::Stage::printing});
        ReceiptPrint outcome{ReceiptPrint::Stage::notPrinted};
        QByteArray job;
        try {
            job = QByteArray::fromStdString(buildReceiptEscPos(receipt));
        } catch (const std::exception& error) {
            outcome.detail = QString::fromUtf8(error.what());
        }
        if (!job.isEmpty())
            outcome = co_await printFromThisTill(*printer, std::move(job));
        if (self && run == m_printRun)
            setReceiptPrint(std::move(outcome));
        co_return;
    }
    if (printer) {
        // The service prints on a network printer the sales it records; the till prints nothing
        // on the other kinds.
        if (printer->type == QLatin1String(wire::printerTypes::network))
            setReceiptPrint(
                queued ? ReceiptPrint{ReceiptPrint::Stage::notPrinted,
                                      printer->name + QStringLiteral(" prints through the "
                                                                     "service, which is out of "
                                                                     "reach")}
                       : ReceiptPrint{ReceiptPrint::Stage::sentByService, printer->name});
        else
            setReceiptPrint({ReceiptPrint::Stage::notPrinted,
                             printer->name + QStringLiteral(" cannot print from this till")});
        co_return;
    }
    setReceiptPrint({ReceiptPrint::Stage::noPrinter});
    const auto& user = m_state.user();
    if (!m_printerPromptShown && user && user->isSuperAdmin()) {
        m_printerPromptShown = true;
        co_await promptPrinterSetup();
    }
}

QCoro::Task<> SellSession::promptPrinterSetup() {
    const QPointer self{this};
    std::vector<SystemPrinter> found;
    try {
        found = co_await listSystemPrinters();
    } catch (...) {
        co_return;
    }
    if (!self)
        co_return;
    if (found.size() == 1) {
        co_await storePrinter(found.front(), true);
        co_return;
    }
    emit printerSetupOffered(found);
}

void SellSession::setUpPrinter(const SystemPrinter& printer) {
    storePrinter(printer, false);
}

QCoro::Task<> SellSession::storePrinter(SystemPrinter printer, bool announce) {
    const QPointer self{this};
    try {
        const Json body = usbPrinterBody(printer);
        co_await m_state.api()->createPrinter(body);
        if (!self)
            co_return;
        co_await loadLists();
        if (self && announce)
            emit printerSetUpAutomatically(printer.displayName);
    } catch (...) {
        // Set-up is an offer: when it fails the till sells on without a printer.
    }
}

// Held sales

void SellSession::hold(const QString& note) {
    const Json body = m_cart.holdBody(note);
    changeHeldSales(m_state.api()->holdSale(body), true);
}

void SellSession::discard(const QString& id) {
    changeHeldSales(m_state.api()->discardHeldSale(id), false);
}

// A change of the held sales: the call, then the lists again; a failure shows its sentence.
QCoro::Task<> SellSession::changeHeldSales(QCoro::Task<Json> call, bool clearsCart) {
    const QPointer self{this};
    std::optional<QString> failure;
    try {
        co_await call;
        if (!self)
            co_return;
        if (clearsCart)
            clearCart();
        co_await loadLists();
    } catch (const std::exception& error) {
        failure = errorText(error);
    }
    if (self && failure)
        setError(failure);
}

void SellSession::listHeldSales() {
    fetchHeldSales();
}

QCoro::Task<> SellSession::fetchHeldSales() {
    const QPointer self{this};
    QList<HeldSale> held;
    std::optional<QString> failure;
    try {
        held = recordsFrom<HeldSale>(co_await m_state.api()->listHeldSales(), "heldSales");
    } catch (const std::exception& error) {
        failure = errorText(error);
    }
    if (!self)
        co_return;
    if (failure)
        setError(failure);
    else
        emit heldSalesListed(held);
}

void SellSession::resume(const HeldSale& held) {
    const int skipped = m_cart.resume(held, *m_catalogue);
    emit cartChanged();
    setError(skipped >= 1 ? std::optional(skippedLinesText(skipped)) : std::nullopt);
}

} // namespace brisklane
