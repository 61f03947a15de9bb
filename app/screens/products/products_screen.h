#pragma once

#include "models/stock_entry_form.h"
#include "sessions/products_session.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QScrollArea;
class QVBoxLayout;

namespace brisklane {

class AppState;
class CatalogueActions;
class ExportRun;
class FormCardHolder;
class ProductFormCard;
class ProductList;

/// "Products": where staff keep the catalogue. A scanned code that the service knows opens that
/// product for review; an unknown one opens a new product with the code filled in. A scanner's
/// code is caught wherever the focus is, unless an input that takes text has it. Products can
/// also be added by hand and edited from the list; only a super admin deletes them. The form
/// suggests a selling price from the cost and a markup, carries an optional photo, and in the
/// pharmacy profile the expiry date, batch number and prescription-only flag, and for an existing
/// product its stock history. Deliveries and stock counts are entered in their own dialog; so are
/// a CSV file's import and the shelf labels of products of the list, while the catalogue's CSV is
/// saved where the user says. Shows its ProductsSession and forwards the clicks to it.
class ProductsScreen : public QWidget {
    Q_OBJECT
public:
    explicit ProductsScreen(AppState& state, QWidget* parent = nullptr);

    ProductsSession& session() { return m_session; }
    /// The form card while a form is open, else null.
    ProductFormCard* formCard() const;
    ProductList* productList() const { return m_list; }

public slots:
    void remove(const brisklane::Product& product);
    void addCategoryDialog();
    void pickProductImage();
    /// Opens "Receive delivery" for the products of the list.
    void receiveDelivery();
    /// Opens "Stock count" for the products of the list.
    void countStock();
    /// Picks a CSV file and opens its import.
    void importCatalogue();
    /// Saves the catalogue as CSV where the user says.
    void exportCatalogue();
    /// Opens shelf labels for the products of the list.
    void printLabels();

private:
    QWidget* buildScanCard();
    ProductFormCard* makeFormCard();
    void showSettings();
    void showScanMessage();
    void enterStock(StockEntryKind kind);
    void showCatalogueExport();

    QCoro::Task<> addCategory();
    QCoro::Task<> pickPhoto();
    QCoro::Task<> pickCatalogue();

    AppState& m_state;
    ProductsSession m_session;
    QLineEdit* m_scan;
    QLabel* m_scanMessageLabel;
    /// The page's own scroll area, which holds the column.
    QScrollArea* m_page;
    ProductList* m_list;
    CatalogueActions* m_actions;
    FormCardHolder* m_card;
    ExportRun* m_catalogueExport;
};

} // namespace brisklane
