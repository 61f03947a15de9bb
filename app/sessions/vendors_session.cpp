/*
 * Connects the vendor list to the service: the base class gets a loader and a creator, and removal
 * goes through its change().
 */
#include "sessions/vendors_session.h"

#include "api/api_client.h"
#include "state/app_state.h"

namespace brisklane {

VendorsSession::VendorsSession(AppState& state, QObject* parent)
    : RecordListSession([&state] { return state.api()->listVendors(); }, "vendors",
                        [&state](const VendorForm& form) -> QCoro::Task<> {
                            co_await state.api()->createVendor(form.createBody());
                        },
                        parent)
    , m_state(state) {}

void VendorsSession::remove(const Vendor& vendor) {
    // The id is copied, so the request does not depend on the caller's vendor staying alive.
    change([&state = m_state, id = vendor.id]() -> QCoro::Task<> {
        co_await state.api()->deleteVendor(id);
    });
}

} // namespace brisklane
