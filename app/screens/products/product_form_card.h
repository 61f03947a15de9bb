#pragma once

#include "components/form_card.h"
#include "models/category.h"
#include "models/product_form.h"
#include "models/stock_movement.h"
#include "models/vendor.h"

#include <QList>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace brisklane {

class LabelledField;
class PhotoTile;
class StockHistoryView;

/// The product form card: photo, the product's inputs, pricing, the pharmacy inputs (only in the
/// pharmacy profile) and an existing product's stock history in a form card titled after the
/// mode. Inputs report every edit; the card shows the form and price inputs it is given and
/// converts nothing itself. A card shows one opened form: opening another makes a new card.
class ProductFormCard : public FormCard {
    Q_OBJECT
public:
    explicit ProductFormCard(ProductFormMode mode, QWidget* parent = nullptr);

    /// Shows the form as it now is; inputs being typed in keep their text and cursor.
    void showForm(const ProductForm& form, const PriceInputs& prices);
    /// The choices of the category and vendor inputs, in list order after "Uncategorized" and
    /// "No vendor". A chosen id that is not among them leaves its input blank.
    void showChoices(const QList<Category>& categories, const QList<Vendor>& vendors);
    void setPharmacy(bool pharmacy);
    /// Shows the stock history; none hides it.
    void showStockHistory(const std::optional<StockHistory>& history);

signals:
    void edited(const brisklane::ProductForm& form);
    /// The markup input chose another margin type (none: the price is set by hand).
    void markupChosen(const std::optional<QString>& marginType);
    void costEdited(const QString& text);
    void marginEdited(const QString& text);
    void sellingEdited(const QString& text);
    void photoClicked();
    void addCategoryClicked();

private:
    QWidget* buildPhotoRow();
    QWidget* buildProductFields();
    QWidget* buildPricing();
    QWidget* buildPharmacy();
    QLineEdit* priceInput(const char* objectName, void (ProductFormCard::*signal)(const QString&));
    void showIds();
    void showPhoto();

    ProductForm m_form;
    QList<Category> m_categories;
    QList<Vendor> m_vendors;
    std::optional<QString> m_shownImageUrl;

    PhotoTile* m_photo;
    QPushButton* m_removePhoto;
    QLineEdit* m_barcode;
    QLineEdit* m_name;
    QComboBox* m_category;
    QComboBox* m_vendor;
    QLineEdit* m_lowStock;
    QLineEdit* m_stockQty;
    QCheckBox* m_unlimited;
    QLineEdit* m_cost;
    QComboBox* m_markup;
    LabelledField* m_marginField;
    QLineEdit* m_margin;
    QLineEdit* m_selling;
    QLabel* m_suggested;
    QWidget* m_pharmacy;
    QLineEdit* m_expiry;
    QLineEdit* m_batch;
    QCheckBox* m_prescription;
    StockHistoryView* m_history;
};

} // namespace brisklane
