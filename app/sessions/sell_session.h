#pragma once

#include "api/json.h"
#include "models/held_sale.h"
#include "models/printer_config.h"
#include "models/product_catalogue.h"
#include "models/receipt_print.h"
#include "models/sale_cart.h"
#include "services/system_printers.h"

#include <QList>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <optional>
#include <qcoro/qcorotask.h>
#include <vector>

namespace brisklane {

class AppState;

/// The state and steps of a sale at the till, without a widget: the cart, the products shown
/// (the service's, or those kept last while it is out of reach, less what the sales waiting on
/// this till took), barcodes, held sales, the charge, and what becomes of the receipt after it.
/// The sell screen shows it and asks the cashier through the dialogs its signals call for.
class SellSession : public QObject {
    Q_OBJECT
public:
    /// How long the session waits after sales were sent before it loads the lists again.
    static constexpr std::chrono::milliseconds reloadPause{1000};

    /// The state must outlive the session.
    explicit SellSession(AppState& state, QObject* parent = nullptr);

    /// The cart, which the cart panel edits in place.
    SaleCart& cart() { return m_cart; }
    const SaleCart& cart() const { return m_cart; }
    const ProductCatalogue& catalogue() const { return *m_catalogue; }
    const SharedCatalogue& sharedCatalogue() const { return m_catalogue; }
    const QList<PrinterConfig>& printers() const { return m_printers; }
    /// The first printer flagged default, in list order.
    std::optional<PrinterConfig> defaultPrinter() const;
    /// Whether the printer set-up was offered already (at most once per session).
    bool isPrinterPromptShown() const { return m_printerPromptShown; }
    int heldCount() const { return m_heldCount; }
    const std::optional<QString>& notFoundBarcode() const { return m_notFound; }
    bool isNotified() const { return m_notified; }
    /// From the charge until the receipt of the sale is closed.
    bool isBusy() const { return m_busy; }
    const std::optional<QString>& error() const { return m_error; }
    /// Whether a load of the lists is still waiting for the service.
    bool isLoading() const { return m_loadsRunning > 0; }
    /// What became of the receipt of the last sale.
    const ReceiptPrint& receiptPrint() const { return m_receiptPrint; }
    /// The business tax rate in percent; 0 before the settings are loaded.
    double taxRate() const;
    /// Whether the cart can be put aside now.
    bool canHold() const { return !m_busy && !m_cart.isEmpty(); }

public slots:
    /// Products, then printers, the selling rules and the held count. A failure leaves the
    /// lists as they were.
    void load();
    /// A scanned or typed code: a loaded product, else the service's, else the not-found banner.
    void submitBarcode(const QString& text);
    /// Tells the admins that the code on the banner is missing.
    void notifyAdmin();
    void addToCart(const brisklane::Product& product);
    /// Checks the cart, then records it (or queues it offline): saleCharged() with its receipt.
    void charge();
    /// The receipt of the sale is closed: the lists are loaded again and the till is free.
    void receiptClosed();
    /// Puts the cart aside with the note, then loads the lists again.
    void hold(const QString& note);
    /// Asks the service for the held sales: heldSalesListed().
    void listHeldSales();
    /// The held sale replaces the cart; lines whose products are gone are left out.
    void resume(const brisklane::HeldSale& held);
    void discard(const QString& id);
    /// Stores the system printer as the default USB printer, then loads the lists again.
    void setUpPrinter(const brisklane::SystemPrinter& printer);

signals:
    void catalogueChanged();
    void cartChanged();
    /// The not-found code or whether it was reported changed.
    void bannerChanged();
    void busyChanged();
    void errorChanged();
    void heldCountChanged();
    void receiptPrintChanged();
    /// A submitted code was found and added: the entry can be cleared.
    void codeAdded();
    /// A sale was recorded or queued; the session stays busy until receiptClosed().
    void saleCharged(const brisklane::Json& receipt);
    void heldSalesListed(const QList<brisklane::HeldSale>& held);
    /// No printer and a super admin: the printers the operating system knows (none, or more
    /// than one) to pick from.
    void printerSetupOffered(const std::vector<brisklane::SystemPrinter>& found);
    /// The only printer the operating system knows was set up without asking.
    void printerSetUpAutomatically(const QString& displayName);

private:
    void showStock();
    void setError(const std::optional<QString>& message);
    void setBusy(bool busy);
    void setReceiptPrint(ReceiptPrint print);
    void showNotFound(std::optional<QString> code);
    void clearCart();
    /// Why the cart cannot be charged as it stands, or none.
    std::optional<QString> checkoutRefusal() const;

    QCoro::Task<> loadQuietly();
    QCoro::Task<> loadLists();
    QCoro::Task<> findCode(QString code);
    QCoro::Task<> reportMissing(QString code);
    QCoro::Task<> chargeCart();
    QCoro::Task<> finishSale(bool queued);
    QCoro::Task<> printAfterSale(Json receipt, bool queued);
    QCoro::Task<> promptPrinterSetup();
    QCoro::Task<> storePrinter(SystemPrinter printer, bool announce);
    QCoro::Task<> changeHeldSales(QCoro::Task<Json> call, bool clearsCart);
    QCoro::Task<> fetchHeldSales();

    AppState& m_state;
    SaleCart m_cart;
    SharedCatalogue m_loaded;
    SharedCatalogue m_catalogue;
    QTimer m_reload;
    QList<PrinterConfig> m_printers;
    int m_heldCount = 0;
    int m_loadsRunning = 0;
    std::optional<QString> m_notFound;
    bool m_notified = false;
    bool m_printerPromptShown = false;
    bool m_busy = false;
    std::optional<QString> m_error;
    /// The sale whose receipt is on screen: whether it was queued on this till.
    std::optional<bool> m_saleShown;
    ReceiptPrint m_receiptPrint;
    /// Counts the prints, so that a slow print of an earlier sale never reports over a later one.
    int m_printRun = 0;
};

} // namespace brisklane
