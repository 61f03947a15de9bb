/*
 * Streams a period's sales as a CSV sheet, one row per sale line, in pieces that the caller asks
 * for one after another. Each call leases a connection, reads the next group of sales after a
 * shared cursor, and appends their rows to the given text. Rows from the query are gathered into a
 * whole sale before anything is written, because the sale's discount and tax are split over all
 * its lines.
 */
#include "sales/sales_sheet.h"

#include "common/refund_amounts.h"
#include "core/csv_writer.h"
#include "db/database.h"
#include "db/values.h"

#include <memory>
#include <soci/soci.h>
#include <vector>

namespace brisklane::server::sales {

namespace {

// Counts sales, not rows, and doubles as the test for more: a piece with fewer sales than this is
// the last.
constexpr int kSalesPerPiece = 200;

struct SheetLine {
    std::string name;
    db::NullableText barcode;
    long long quantity = 0;
    // `refunded` is a number of units, not money: the query sums the quantities of the sale's
    // return items.
    double unitPrice = 0, lineTotal = 0, refunded = 0;
};

struct SheetSale {
    std::string id, createdAt, cashier, method, status;
    db::NullableText till;
    double discount = 0, tax = 0;
    std::vector<SheetLine> lines;
};

// Writes 15 columns per line, whose order must match kSalesSheetHeader. Sale-wide values such as
// the id, cashier and status repeat on each row.
void appendSale(std::string& out, const SheetSale& sale) {
    std::vector<double> values, quantities;
    for (const auto& line : sale.lines) {
        values.push_back(line.lineTotal);
        quantities.push_back(static_cast<double>(line.quantity));
    }
    // The split needs all lines at once and gives one share per line, read below by the same index
    // as the line.
    const auto discounts = splitRefund(sale.discount, values, quantities);
    const auto taxes = splitRefund(sale.tax, values, quantities);
    const std::string local = localIsoFromUtc(sale.createdAt);
    for (std::size_t i = 0; i < sale.lines.size(); ++i) {
        const auto& line = sale.lines[i];
        out += local.substr(0, 10);
        out += ',';
        // In YYYY-MM-DDTHH:MM:SS the date takes positions 0 to 9 and the time 11 to 18, hence the
        // 19 characters needed. A shorter text leaves the time column empty but keeps its comma.
        out += local.size() >= 19 ? local.substr(11, 8) : std::string();
        out += ',';
        appendCsvText(out, sale.id);
        out += ',';
        if (!sale.till.isNull())
            appendCsvText(out, sale.till.value);
        out += ',';
        appendCsvText(out, sale.cashier);
        out += ',';
        appendCsvText(out, line.name);
        out += ',';
        if (!line.barcode.isNull())
            appendCsvText(out, line.barcode.value);
        for (const double number : {static_cast<double>(line.quantity), line.unitPrice,
                                    line.lineTotal, discounts[i], taxes[i]}) {
            out += ',';
            appendCsvNumber(out, number);
        }
        out += ',';
        appendCsvText(out, sale.method);
        out += ',';
        appendCsvText(out, sale.status);
        out += ',';
        appendCsvNumber(out, line.refunded);
        out += kCsvLineEnd;
    }
}

// Where the walk through the period stands between pieces: after this sale.
struct SalesCursor {
    // The position is a pair because sales can share a time: if a piece ends at the second of
    // three sales made at the same moment, the id lets the next piece start at the third.
    std::string start, end;
    std::string lastAt, lastId;
    bool headerWritten = false;
};

// The next sales of the period with their lines, in order; gives how many sales.
int appendSalesPage(std::string& out, soci::session& sql, const std::string& tenantId,
                    SalesCursor& cursor) {
    SheetSale row;
    SheetLine line;
    int position = 0;
    // LIMIT sits in the inner query, before the lines are joined, so a sale's lines are never
    // split between pieces. The left join keeps lines whose product row is gone, with no barcode.
    // `lastAt` is bound twice, for :at and :at2.
    soci::statement st =
        (sql.prepare
             << "SELECT s.id, s.created_at, s.device_id, s.cashier_name, s.discount_amount, "
                "s.tax_amount, s.payment_method, s.status, i.position, i.name, p.barcode, "
                "i.quantity, i.unit_price, i.line_total, "
                "(SELECT COALESCE(SUM(ri.quantity), 0) FROM sale_return_items ri "
                "JOIN sale_returns r ON r.id = ri.return_id WHERE r.sale_id = s.id "
                "AND ri.product_id = i.product_id) "
                "FROM (SELECT id, created_at, device_id, cashier_name, discount_amount, "
                "tax_amount, payment_method, status FROM sales WHERE tenant_id = :t "
                "AND created_at >= :start AND created_at < :end "
                "AND (created_at > :at OR (created_at = :at2 AND id > :id)) "
                "ORDER BY created_at, id LIMIT :limit) s "
                "JOIN sale_items i ON i.sale_id = s.id "
                "LEFT JOIN products p ON p.id = i.product_id "
                "ORDER BY s.created_at, s.id, i.position",
         soci::use(tenantId), soci::use(cursor.start), soci::use(cursor.end),
         soci::use(cursor.lastAt), soci::use(cursor.lastAt), soci::use(cursor.lastId),
         soci::use(kSalesPerPiece), soci::into(row.id), soci::into(row.createdAt),
         db::into(row.till), soci::into(row.cashier), soci::into(row.discount), soci::into(row.tax),
         soci::into(row.method), soci::into(row.status), soci::into(position),
         soci::into(line.name), db::into(line.barcode), soci::into(line.quantity),
         soci::into(line.unitPrice), soci::into(line.lineTotal), soci::into(line.refunded));
    st.execute();
    SheetSale sale;
    int sales = 0;
    while (st.fetch()) {
        // The query returns one row per line, with a sale's rows together thanks to its ORDER BY,
        // so a new id means the sale gathered so far is complete.
        if (row.id != sale.id) {
            if (!sale.id.empty())
                appendSale(out, sale);
            sale = row;
            sale.lines.clear();
            ++sales;
        }
        sale.lines.push_back(line);
    }
    // The loop writes a sale only when the next one begins, so the last is written here. The
    // cursor moves to it; an empty page leaves the cursor where it was.
    if (!sale.id.empty()) {
        appendSale(out, sale);
        cursor.lastAt = sale.createdAt;
        cursor.lastId = sale.id;
    }
    return sales;
}

} // namespace

std::function<bool(std::string& piece)> salesSheetPieces(db::Database& db, std::string tenantId,
                                                         const std::optional<LocalDay>& from,
                                                         const std::optional<LocalDay>& to) {
    // Shared, so that copies of the returned function continue one walk rather than each starting
    // again.
    auto cursor = std::make_shared<SalesCursor>();
    cursor->start = from ? utcStartOf(*from) : std::string();
    cursor->end = to ? utcEndOf(*to) : std::string(afterEveryStoredTime);
    // Keeps a reference to `db`, which must therefore outlive the function. It appends to `piece`
    // without clearing it, and returns true while another call is needed.
    return [&db, tenantId = std::move(tenantId), cursor](std::string& piece) {
        if (!cursor->headerWritten) {
            piece += kUtf8ByteOrderMark;
            piece += kSalesSheetHeader;
            piece += kCsvLineEnd;
            cursor->headerWritten = true;
        }
        // The lease is held for this call only, so a slow reader does not keep a connection
        // between pieces.
        auto sql = db.lease();
        // With exactly 400 sales the second call still returns true; the third finds none, adds
        // nothing and returns false.
        return appendSalesPage(piece, *sql, tenantId, *cursor) == kSalesPerPiece;
    };
}

} // namespace brisklane::server::sales
