#pragma once

#include <QString>

namespace brisklane {

/// The service address this till was built for (BRISKLANE_API_BASE_URL).
QString defaultApiBaseUrl();

} // namespace brisklane
