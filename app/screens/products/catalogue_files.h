#pragma once

#include "components/picked_file.h"
#include "components/saved_file.h"

#include <QDate>
#include <QString>

namespace brisklane {

/// The open-file dialog for a catalogue to import: "Choose a CSV file", CSV files only.
FileRequest catalogueCsvRequest();

/// "products-" + the day as YYYY-MM-DD + ".csv".
QString productsFileName(const QDate& day);

/// The save-file dialog for the catalogue exported on `day`: "Save products CSV", proposing
/// productsFileName(day) in the documents folder; a name typed without extension gets ".csv".
SaveRequest productsSaveRequest(const QDate& day);

/// The save-file dialog for shelf labels: "Save shelf labels", proposing "shelf-labels.pdf" in
/// the documents folder; a name typed without extension gets ".pdf".
SaveRequest shelfLabelsSaveRequest();

} // namespace brisklane
