#pragma once

#include <map>
#include <string>
#include <vector>

namespace brisklane::faults {

/// A sale a till asked for: its key and the quantity of each product in its cart.
struct AskedSale {
    std::string key;
    std::map<std::string, int> quantities;
};

/// What the tills hold at the end: every sale asked for, the id on each receipt received, and the
/// ids of the sales voided.
struct TillRecords {
    std::vector<AskedSale> asked;
    std::vector<std::string> receiptIds;
    std::vector<std::string> voidedIds;
};

/// What the database holds against what the tills hold.
struct CheckResult {
    long salesInDatabase = 0;
    long lost = 0;        // a receipt with no sale
    long duplicates = 0;  // sales beyond the first for one key
    long unasked = 0;     // sales whose key no till sent
    long wrongStatus = 0; // voided sales not voided, or others voided
    long stockMismatches = 0;
    std::string integrity; // "ok", or SQLite's first complaint (empty on PostgreSQL)

    bool clean() const {
        return lost == 0 && duplicates == 0 && unasked == 0 && wrongStatus == 0 &&
               stockMismatches == 0 && (integrity.empty() || integrity == "ok");
    }
};

/// Compares the database at `url` with the tills' records; every product started with
/// `startStock`.
CheckResult checkDatabase(const std::string& url, const TillRecords& tills, double startStock);

} // namespace brisklane::faults
