#pragma once

#include "api/json.h"
#include "models/held_sale.h"
#include "models/printer_config.h"
#include "models/product_catalogue.h"
#include "models/sale_cart.h"
#include "services/system_printers.h"

#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <optional>
#include <qcoro/qcorotask.h>

class QLabel;
class QLineEdit;
class QDialog;
class QScrollArea;
class QVBoxLayout;

namespace brisklane {

class AppState;
class CartPanel;
class NotFoundBanner;
class ProductGrid;

/// The cashier's screen, "New sale": a search field that is also the barcode entry, the product
/// cards, and the cart beside them (below them when narrow). A keyboard-wedge scanner works
/// whatever has the focus: an application-wide key filter tells its bursts from typing.
class SellScreen : public QWidget {
    Q_OBJECT
public:
    /// At this width and above the cart shows beside the grid.
    static constexpr int wideLayoutWidth = 860;
    static constexpr int cartWidth = 340;
    /// How long the screen waits after sales were sent before it loads the lists again.
    static constexpr std::chrono::milliseconds reloadPause{1000};

    explicit SellScreen(AppState& state, QWidget* parent = nullptr);

    bool isWideLayout() const;
    const SaleCart& cart() const { return m_cart; }
    /// The products shown, their stock less what the sales waiting on this till took.
    const ProductCatalogue& catalogue() const { return *m_catalogue; }
    const QList<PrinterConfig>& printers() const { return m_printers; }
    /// The first printer flagged default, in list order.
    std::optional<PrinterConfig> defaultPrinter() const;
    /// Whether this screen has offered the printer set-up already (at most once while open).
    bool isPrinterPromptShown() const { return m_printerPromptShown; }
    int heldCount() const { return m_heldCount; }
    const std::optional<QString>& notFoundBarcode() const { return m_notFound; }
    bool isNotified() const { return m_notified; }
    bool isBusy() const { return m_busy; }
    const std::optional<QString>& error() const { return m_error; }
    /// Whether a load of the lists is still waiting for the service.
    bool isLoading() const { return m_loadsRunning > 0; }

    /// The cards shown: at most 12 products matching the search input.
    std::vector<const Product*> filtered() const;

    /// After a sale: the receipt on the default USB printer; with no printer at all, a super
    /// admin is offered one that the operating system knows. Never throws.
    QCoro::Task<> printReceiptIfPossible(Json receipt);

public slots:
    /// Products, then printers, then the held count.
    void load();
    /// A scanned or typed code: a loaded product, else the service's, else the banner.
    void onBarcodeSubmit(const QString& text);
    void notifyAdmin();
    void addToCart(const brisklane::Product& product);
    void checkout();
    void holdCurrentSale();
    void showHeldSalesDialog();
    void resumeHeldSale(const brisklane::HeldSale& held);
    void discardHeldSale(const QString& id);
    void showReceipt(const brisklane::Json& receipt);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildFindArea();
    void applyLayout();
    void showSettings();
    void refilter();
    void showStock();
    void showBanner();
    void setError(const std::optional<QString>& message);
    void setBusy(bool busy);
    void clearCart();
    double taxRate() const;

    QCoro::Task<> loadLists();
    QCoro::Task<> loadQuietly();
    QCoro::Task<> submitBarcode(QString code);
    QCoro::Task<> reportMissing(QString code);
    QCoro::Task<> chargeCart();
    QCoro::Task<> receiptClosed(Json receipt);
    QCoro::Task<> promptPrinterSetup();
    QCoro::Task<> setUpPrinter(SystemPrinter printer, bool announce);
    QCoro::Task<> holdCart();
    QCoro::Task<> pickHeldSale();
    QCoro::Task<> resumeInto(HeldSale held);
    QCoro::Task<> discard(QString id);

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
    QPointer<QDialog> m_receiptDialog;
    bool m_busy = false;
    std::optional<QString> m_error;

    QLineEdit* m_search;
    NotFoundBanner* m_banner;
    QLabel* m_count;
    ProductGrid* m_grid;
    CartPanel* m_cartPanel;
    QWidget* m_findArea;
    QWidget* m_wideRow;
    QScrollArea* m_findScroll;
    QScrollArea* m_cartScroll;
    QScrollArea* m_narrowScroll;
    QVBoxLayout* m_narrowColumn;
    std::optional<bool> m_wide;
};

} // namespace brisklane
