/*
 * Describes the file dialogs for importing and exporting the catalogue and for saving shelf
 * labels; nothing here opens a dialog or touches a file.
 */
#include "screens/products/catalogue_files.h"

#include "models/iso_date.h"

namespace brisklane {

FileRequest catalogueCsvRequest() {
    // Designated initialisers have to follow the order in which the struct declares its fields.
    return {.title = QStringLiteral("Choose a CSV file"),
            .nameFilter = csvFileFilter,
            .dialogName = QStringLiteral("importCsvFileDialog")};
}

// The name depends on the day alone, so a second export on the same day proposes the first one's
// name again.
QString productsFileName(const QDate& day) {
    return QStringLiteral("products-") + isoDate(day) + QStringLiteral(".csv");
}

SaveRequest productsSaveRequest(const QDate& day) {
    return {.title = QStringLiteral("Save products CSV"),
            .suggestedName = productsFileName(day),
            .nameFilter = csvFileFilter,
            .defaultSuffix = QStringLiteral("csv"),
            .dialogName = QStringLiteral("saveProductsDialog")};
}

SaveRequest shelfLabelsSaveRequest() {
    return {.title = QStringLiteral("Save shelf labels"),
            .suggestedName = QStringLiteral("shelf-labels.pdf"),
            .nameFilter = pdfFileFilter,
            .defaultSuffix = QStringLiteral("pdf"),
            .dialogName = QStringLiteral("saveShelfLabelsDialog")};
}

} // namespace brisklane
