// A catalogue file of N rows (default 50,000) imported into `brisklane-server serve` on a fresh
// SQLite database: preview, apply (all new), apply again (all updates), and the export streamed
// back, each timed over HTTP with the answer's size. Targets in a Release build: preview under
// 3 s and apply under 10 s.
//   bench_server_catalogue_import [rows]

#include "bench_business.h"
#include "bench_service.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <httplib.h>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

// Every column, with 40 categories, 12 vendors and a few quoted cells among the rows.
std::string catalogueFile(int rows) {
    std::string csv =
        "barcode,name,category,vendor,costPrice,sellingPrice,stockQty,"
        "lowStockThreshold,unlimitedStock,expiryDate,batchNumber,prescriptionOnly\r\n";
    csv.reserve(static_cast<std::size_t>(rows) * 110);
    for (int i = 0; i < rows; ++i) {
        const std::string n = std::to_string(i);
        csv += "20" + std::string(10 - n.size(), '0') + n + ",";
        csv += i % 10 == 0 ? "\"Product " + n + ", large\"," : "Product " + n + ",";
        csv += "Category " + std::to_string(i % 40) + ",Vendor " + std::to_string(i % 12) + ",";
        csv += std::to_string(100 + i % 900) + ".25," + std::to_string(150 + i % 900) + ".5," +
               std::to_string(i % 200) + ",5,false,2027-06-30,B" + n + "," +
               (i % 50 == 0 ? "true" : "false") + "\r\n";
    }
    return csv;
}

void timed(httplib::Client& client, const httplib::Headers& headers, const char* label,
           const std::string& path, const std::string* body) {
    const auto start = Clock::now();
    const auto answer =
        body ? client.Post(path, headers, *body, "text/csv") : client.Get(path, headers);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (!answer || answer->status != 200) {
        std::fprintf(stderr, "%s failed: %s\n", label,
                     answer ? answer->body.substr(0, 300).c_str() : "no answer");
        std::exit(1);
    }
    std::printf("%-16s %9.0f ms  %9zu bytes answered\n", label, ms, answer->body.size());
}

} // namespace

int main(int argc, char** argv) {
    const int rows = argc > 1 ? std::atoi(argv[1]) : 50000;
    brisklane::bench::BenchService server;
    httplib::Client client("127.0.0.1", server.port());
    client.set_read_timeout(120);
    client.set_write_timeout(120);
    const httplib::Headers headers{
        {"Authorization", "Bearer " + brisklane::bench::setUpAndSignIn(client)}};
    const std::string csv = catalogueFile(rows);
    std::printf("%d rows, %zu bytes\n", rows, csv.size());
    timed(client, headers, "preview", "/api/products/import?mode=preview&existing=update", &csv);
    timed(client, headers, "apply (new)", "/api/products/import?mode=apply&existing=update", &csv);
    timed(client, headers, "apply (updates)", "/api/products/import?mode=apply&existing=update",
          &csv);
    timed(client, headers, "export", "/api/products/export.csv", nullptr);
    return server.stop() ? 0 : 1;
}
