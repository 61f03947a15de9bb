/*
 * Supplies the default service address by decoding the build configuration's UTF-8 constant.
 */
#include "api/api_base_url.h"

#include "build_config.h"

namespace brisklane {

QString defaultApiBaseUrl() {
    return QString::fromUtf8(build::apiBaseUrl);
}

} // namespace brisklane
