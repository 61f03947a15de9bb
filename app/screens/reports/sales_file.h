#pragma once

#include "components/saved_file.h"

#include <QDate>
#include <QString>
#include <optional>

namespace brisklane {

/// "sales", then "-from-" and "-to-" each with its date as YYYY-MM-DD when it is chosen, then
/// ".csv".
QString salesFileName(const std::optional<QDate>& from, const std::optional<QDate>& to);

/// The save-file dialog for the sales of those dates: "Save sales CSV", proposing
/// salesFileName(from, to) in the documents folder; a name typed without extension gets ".csv".
SaveRequest salesSaveRequest(const std::optional<QDate>& from, const std::optional<QDate>& to);

} // namespace brisklane
