#pragma once

#include "models/vendor.h"
#include "models/vendor_form.h"
#include "sessions/record_list_session.h"

namespace brisklane {

class AppState;

/// The vendors screen's state: the vendors that products can be linked to, the "New vendor"
/// form, and removals. A stored vendor is not edited.
class VendorsSession : public RecordListSession<Vendor, VendorForm> {
public:
    explicit VendorsSession(AppState& state, QObject* parent = nullptr);

    /// Removes the vendor, then loads the list again.
    void remove(const Vendor& vendor);

private:
    AppState& m_state;
};

} // namespace brisklane
