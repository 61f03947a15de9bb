#pragma once

#include "models/product_catalogue.h"

#include <qcoro/qcorotask.h>

namespace brisklane {

class ApiClient;

/// Asks listProducts and reads the answer on a worker thread, so that a large catalogue never
/// blocks the window for more than a frame. Fails as the request would (ApiException,
/// NetworkError) or with RecordTypeError for an answer that breaks the reading rules.
/// The client must outlive the task, as for every call.
QCoro::Task<SharedCatalogue> fetchProductCatalogue(ApiClient& api);

} // namespace brisklane
