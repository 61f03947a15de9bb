#pragma once

#include "models/vendor.h"
#include "models/vendor_form.h"

#include <QList>
#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

class QVBoxLayout;

namespace brisklane {

class AppState;
class VendorFormCard;
class VendorList;

/// "Vendors & suppliers": the vendors that products can be linked to, a form to add one, and a
/// way to remove each. A stored vendor is not edited.
class VendorsScreen : public QWidget {
    Q_OBJECT
public:
    explicit VendorsScreen(AppState& state, QWidget* parent = nullptr);

    const QList<Vendor>& vendors() const { return m_vendors; }
    const std::optional<VendorForm>& form() const { return m_form; }
    const std::optional<QString>& formError() const { return m_formError; }
    bool isSaving() const { return m_saving; }

    /// The form card while a form is open, else null.
    VendorFormCard* formCard() const { return m_formCard; }
    VendorList* vendorList() const { return m_list; }

public slots:
    /// "Add vendor": a fresh form in place of any open one. The last error stays until the next
    /// save.
    void addVendor();
    void cancelForm();
    void refresh();
    void save();
    /// Asks first; on yes removes the vendor and loads the list again.
    void remove(const brisklane::Vendor& vendor);

private:
    void rebuild();
    void showVendors();
    void dropFormCard();

    QCoro::Task<> loadVendors();
    QCoro::Task<> saveVendor(VendorForm form);
    QCoro::Task<> removeVendor(Vendor vendor);

    AppState& m_state;
    QList<Vendor> m_vendors;
    std::optional<VendorForm> m_form;
    std::optional<QString> m_formError;
    bool m_saving = false;

    QVBoxLayout* m_column;
    VendorFormCard* m_formCard = nullptr;
    VendorList* m_list;
};

} // namespace brisklane
