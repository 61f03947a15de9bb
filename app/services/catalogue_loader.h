#pragma once

#include "models/product_catalogue.h"

#include <qcoro/qcorotask.h>

namespace brisklane {

class ApiClient;
class AppState;

/// Asks listProducts and reads the answer on a worker thread, so that a large catalogue never
/// blocks the window for more than a frame. Fails as the request would (ApiException,
/// NetworkError) or with RecordTypeError for an answer that breaks the reading rules.
/// The client must outlive the task, as for every call.
QCoro::Task<SharedCatalogue> fetchProductCatalogue(ApiClient& api);

/// fetchProductCatalogue from the state's service, keeping an answer that reads well (from the
/// worker); while the service is out of reach, the catalogue kept last instead, when there is
/// one, as fetchKept does. The state must outlive the task.
QCoro::Task<SharedCatalogue> fetchKeptCatalogue(AppState& state);

} // namespace brisklane
