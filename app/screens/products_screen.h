#pragma once

#include "models/category.h"
#include "models/product_catalogue.h"
#include "models/product_form.h"
#include "models/vendor.h"
#include "screens/products/product_form_card.h"

#include <QList>
#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

class QLabel;
class QLineEdit;
class QScrollArea;
class QVBoxLayout;

namespace brisklane {

class AppState;
class ProductList;

/// "Products": where staff keep the catalogue. A scanned code that the service knows opens that
/// product for review; an unknown one opens a new product with the code filled in. Products can
/// also be added by hand and edited from the list; only a super admin deletes them. The form
/// suggests a selling price from the cost and a markup, carries an optional photo, and in the
/// pharmacy profile the expiry date, batch number and prescription-only flag.
class ProductsScreen : public QWidget {
    Q_OBJECT
public:
    explicit ProductsScreen(AppState& state, QWidget* parent = nullptr);

    const SharedCatalogue& products() const { return m_products; }
    const QList<Category>& categories() const { return m_categories; }
    const QList<Vendor>& vendors() const { return m_vendors; }
    const std::optional<ProductForm>& form() const { return m_form; }
    ProductFormMode mode() const { return m_mode; }
    const PriceInputs& prices() const { return m_prices; }
    const std::optional<QString>& scanMessage() const { return m_scanMessage; }
    const std::optional<QString>& error() const { return m_error; }
    bool isSaving() const { return m_saving; }
    /// Whether a list is still being loaded.
    bool isLoading() const { return m_loadsRunning > 0; }

    /// The form card while a form is open, else null.
    ProductFormCard* formCard() const { return m_formCard; }
    ProductList* productList() const { return m_list; }

public slots:
    void refresh();
    void loadCategories();
    void loadVendors();
    /// A scanned or typed code: the product it names opens for review, an unknown one as new.
    void onScanSubmit(const QString& text);
    void openBlank();
    void editExisting(const brisklane::Product& product);
    void cancelForm();
    /// Writes the markup's suggested selling price into the selling price input.
    void recalculatePrice();
    void save();
    void remove(const brisklane::Product& product);
    void addCategoryDialog();
    void pickProductImage();

private:
    QWidget* buildScanCard();
    void openForm(ProductFormMode mode, ProductForm form, PriceInputs prices);
    void rebuild();
    void showSettings();
    void dropFormCard();
    void formEdited(const ProductForm& form);
    void markupChosen(const std::optional<QString>& marginType);
    void costEdited(const QString& text);
    void marginEdited(const QString& text);
    void sellingEdited(const QString& text);
    bool isPharmacy() const;

    QCoro::Task<> quietly(QCoro::Task<> load);
    QCoro::Task<> loadProducts();
    QCoro::Task<> loadCategoryList();
    QCoro::Task<> loadVendorList();
    QCoro::Task<> lookUp(QString code);
    QCoro::Task<> saveForm(ProductForm form, PriceInputs prices, ProductFormMode mode);
    QCoro::Task<> removeProduct(Product product);
    QCoro::Task<> addCategory();
    QCoro::Task<> pickPhoto();

    AppState& m_state;
    SharedCatalogue m_products;
    QList<Category> m_categories;
    QList<Vendor> m_vendors;
    std::optional<ProductForm> m_form;
    ProductFormMode m_mode = ProductFormMode::create;
    PriceInputs m_prices;
    std::optional<QString> m_scanMessage;
    std::optional<QString> m_error;
    bool m_saving = false;
    int m_loadsRunning = 0;

    QLineEdit* m_scan;
    QLabel* m_scanMessageLabel;
    QVBoxLayout* m_column;
    /// The page's own scroll area, which holds the column.
    QScrollArea* m_page;
    ProductFormCard* m_formCard = nullptr;
    ProductList* m_list;
};

} // namespace brisklane
