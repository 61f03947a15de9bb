#pragma once

#include "sessions/vendors_session.h"

#include <QWidget>

namespace brisklane {

class AppState;
class FormCardHolder;
class VendorFormCard;
class VendorList;

/// "Vendors & suppliers": the vendors that products can be linked to, a form to add one, and a
/// way to remove each. Shows its VendorsSession and forwards the clicks to it.
class VendorsScreen : public QWidget {
    Q_OBJECT
public:
    explicit VendorsScreen(AppState& state, QWidget* parent = nullptr);

    VendorsSession& session() { return m_session; }
    /// The form card while a form is open, else null.
    VendorFormCard* formCard() const;
    VendorList* vendorList() const { return m_list; }

public slots:
    /// Asks first; on yes removes the vendor and loads the list again.
    void remove(const brisklane::Vendor& vendor);

private:
    VendorsSession m_session;
    VendorList* m_list;
    FormCardHolder* m_card;
};

} // namespace brisklane
