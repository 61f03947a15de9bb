/*
 * Writes a catalogue as CSV in pieces, one page of products per call of the returned function. A
 * shared SheetCursor remembers between calls whether the header is out and which product came
 * last, and the next page is read from there. The function's result tells whether to call again.
 */
#include "catalogue/product_export.h"

#include "catalogue/product_columns.h"
#include "catalogue/products.h"
#include "core/csv_writer.h"
#include "db/database.h"

#include <memory>

namespace brisklane::server::catalogue {

namespace {

constexpr std::size_t kProductsPerPiece = 500;

void appendOptionalText(std::string& out, const std::optional<std::string>& text) {
    if (text)
        appendCsvText(out, *text);
}

// The cells must come in kProductColumnNames' order; an absent text leaves its cell empty but
// keeps its comma.
void appendProductRow(std::string& out, const ProductRow& p) {
    appendOptionalText(out, p.barcode);
    out += ',';
    appendCsvText(out, p.name);
    out += ',';
    appendOptionalText(out, p.categoryName);
    out += ',';
    appendOptionalText(out, p.vendorName);
    for (const double number : {p.costPrice, p.sellingPrice, p.stockQty, p.lowStockThreshold}) {
        out += ',';
        appendCsvNumber(out, number);
    }
    out += p.unlimitedStock ? ",true," : ",false,";
    appendOptionalText(out, p.expiryDate);
    out += ',';
    appendOptionalText(out, p.batchNumber);
    out += p.prescriptionOnly ? ",true" : ",false";
    out += kCsvLineEnd;
}

// Where the walk through the catalogue stands between pieces.
struct SheetCursor {
    std::string lastId;
    bool headerWritten = false;
};

} // namespace

std::function<bool(std::string& piece)> productSheetPieces(db::Database& db, std::string tenantId) {
    // Held by pointer because the lambda cannot change its captured copies, and copies of the
    // function then share one position.
    auto cursor = std::make_shared<SheetCursor>();
    return [&db, tenantId = std::move(tenantId), cursor](std::string& piece) {
        if (!cursor->headerWritten) {
            piece += kUtf8ByteOrderMark;
            for (std::size_t i = 0; i < kProductColumnNames.size(); ++i) {
                if (i > 0)
                    piece += ',';
                piece += kProductColumnNames[i];
            }
            piece += kCsvLineEnd;
            cursor->headerWritten = true;
        }
        auto sql = db.lease();
        const std::size_t read = readProductPage(*sql, tenantId, cursor->lastId, kProductsPerPiece,
                                                 [&](const ProductRow& product) {
                                                     appendProductRow(piece, product);
                                                     cursor->lastId = product.id;
                                                 });
        // A full page may have more behind it. With 1000 products the third call reads 0 rows and
        // gives false.
        return read == kProductsPerPiece;
    };
}

} // namespace brisklane::server::catalogue
