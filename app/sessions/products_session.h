#pragma once

#include "models/category.h"
#include "models/form_session.h"
#include "models/product_catalogue.h"
#include "models/product_entry.h"
#include "models/stock_movement.h"
#include "models/vendor.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <optional>
#include <qcoro/qcorotask.h>

namespace brisklane {

class AppState;

/// The products screen's state: the catalogue, the categories and vendors a product can be given,
/// the open product form with its prices, and the message of the last scan. A scanned code that
/// the service knows opens that product for review, an unknown one a new product with the code
/// filled in. An existing product with tracked stock opens with its stock history, which says
/// so when it cannot be loaded; other background loads that fail leave everything as it was,
/// without a word.
class ProductsSession : public QObject {
    Q_OBJECT
public:
    explicit ProductsSession(AppState& state, QObject* parent = nullptr);

    const SharedCatalogue& products() const { return m_products; }
    const QList<Category>& categories() const { return m_categories; }
    const QList<Vendor>& vendors() const { return m_vendors; }
    FormSession<ProductEntry>& form() { return m_form; }
    const FormSession<ProductEntry>& form() const { return m_form; }
    const std::optional<QString>& scanMessage() const { return m_scanMessage; }
    /// The stock history of the product the open form reviews; none for a new product, one of
    /// unlimited stock, or no form.
    const std::optional<StockHistory>& stockHistory() const { return m_history; }
    /// Whether a list is still being loaded.
    bool isLoading() const { return m_loadsRunning > 0; }
    /// Whether the business runs the pharmacy profile, whose products carry expiry and batch.
    bool isPharmacy() const;

    void refresh();
    void loadCategories();
    void loadVendors();
    /// A scanned or typed code, trimmed: the product it names opens for review, an unknown one
    /// as new. A blank one only clears the message and the form's error.
    void lookUp(const QString& text);
    void openBlank();
    void editExisting(const Product& product);
    void cancelForm();
    void editForm(const ProductForm& form);
    void setPhoto(const QString& dataUrl);
    /// The markup's margin type (none: the price is set by hand); suggests the price again.
    void chooseMarkup(const std::optional<QString>& marginType);
    void editCost(const QString& text);
    void editMargin(const QString& text);
    void editSelling(const QString& text);
    /// Writes the markup's suggested selling price into the selling price input.
    void recalculatePrice();
    void save();
    void remove(const Product& product);
    /// Adds the category, keeps the list in name order and chooses it in the open form.
    void addCategory(const QString& name);
    /// A delivery or count was booked, leaving these stocks by product id: the list loads again,
    /// and a form reviewing one of the products shows its new stock (so that saving the form
    /// does not undo the entry) and loads its history again.
    void stockEntered(const QHash<QString, double>& stockAfter);

signals:
    void productsChanged();
    /// The categories or vendors changed.
    void choicesChanged();
    void scanMessageChanged();
    void stockHistoryChanged();
    /// A form was saved: the scan field starts empty again.
    void saved();
    /// A category could not be added, for this reason.
    void categoryRefused(const QString& reason);

private:
    void editPrices(QString PriceInputs::*input, const QString& text, bool suggest);
    void showScanMessage(std::optional<QString> message);
    /// Opens the form, with the stock history of the product it reviews when it tracks stock.
    void openEntry(ProductEntry entry, bool tracksStock);

    QCoro::Task<> quietly(QCoro::Task<> load);
    QCoro::Task<> loadProducts();
    QCoro::Task<> loadCategoryList();
    QCoro::Task<> loadVendorList();
    QCoro::Task<> findCode(QString code);
    QCoro::Task<> saveEntry();
    QCoro::Task<> removeProduct(Product product);
    QCoro::Task<> createCategory(QString name);
    QCoro::Task<> loadHistory(QString productId);

    AppState& m_state;
    SharedCatalogue m_products;
    QList<Category> m_categories;
    QList<Vendor> m_vendors;
    FormSession<ProductEntry> m_form;
    std::optional<QString> m_scanMessage;
    std::optional<StockHistory> m_history;
    /// Counts the history loads started, so that only the latest one is shown.
    int m_historyLoads = 0;
    int m_loadsRunning = 0;
};

} // namespace brisklane
