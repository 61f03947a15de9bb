#pragma once

#include "api/json.h"
#include "models/held_sale.h"
#include "services/system_printers.h"
#include "sessions/sell_session.h"
#include "sessions/shift_session.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>
#include <vector>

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
class ShiftBar;

/// The cashier's screen, "New sale": a search field that is also the barcode entry, the product
/// cards, and the cart beside them (below them when narrow). A keyboard-wedge scanner works
/// whatever has the focus: an application-wide key filter tells its bursts from typing. Shows
/// its SellSession and asks the cashier through the dialogs the session calls for.
class SellScreen : public QWidget {
    Q_OBJECT
public:
    /// At this width and above the cart shows beside the grid.
    static constexpr int wideLayoutWidth = 860;
    static constexpr int cartWidth = 340;

    explicit SellScreen(AppState& state, QWidget* parent = nullptr);

    bool isWideLayout() const;
    SellSession& session() { return m_session; }
    const SellSession& session() const { return m_session; }
    ShiftSession& shift() { return m_shift; }

public slots:
    /// The Hold button: asks for a note, then holds the cart.
    void holdCurrentSale();
    /// The Held sales button: the list to resume one from or discard one.
    void showHeldSalesDialog();
    /// Asks before a cart on screen is replaced, then resumes the held sale.
    void resumeHeldSale(const brisklane::HeldSale& held);
    /// The shift dialogs: the float, cash in or out, the count at the close.
    void openShift();
    void moveShiftCash();
    void closeShift();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildFindArea();
    void applyLayout();
    void showSettings();
    void refilter();
    void showBanner();
    void announcePrinter(const QString& displayName);

    QCoro::Task<> showReceipt(Json receipt);
    QCoro::Task<> holdCart();
    QCoro::Task<> chooseHeldSale(QList<HeldSale> held);
    QCoro::Task<> confirmResume(HeldSale held);
    QCoro::Task<> offerPrinterSetup(std::vector<SystemPrinter> found);
    QCoro::Task<> showShiftDialog(QDialog* dialog);

    AppState& m_state;
    SellSession m_session;
    ShiftSession m_shift;
    QPointer<QDialog> m_receiptDialog;

    ShiftBar* m_shiftBar;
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
