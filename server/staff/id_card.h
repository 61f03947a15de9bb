#pragma once

#include "db/fwd.h"

#include <string>

namespace brisklane::server::staff {

struct IdCardFile {
    std::string pdf;
    std::string fileName; // "id-card-" + staff code + ".pdf"
};

/// The ID card of the business's account, with the business's name and logo; an unknown
/// account is refused with NotFound.
IdCardFile staffIdCard(soci::session& sql, const std::string& tenantId,
                       const std::string& accountId);

} // namespace brisklane::server::staff
