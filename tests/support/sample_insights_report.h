#pragma once

#include "pdf/insights_report.h"

#include <string>
#include <vector>

namespace brisklane::testing {

/// `count` products named "<prefix> 1", "<prefix> 2", …; every third never sold.
std::vector<server::pdf::ProductMovement> products(int count, const std::string& prefix);

/// A month of a busy shop: a figure for every day (some without sales), a profit that fell below
/// zero, five top sellers, three slow movers and two products running low.
server::pdf::InsightsReport sampleReport();

} // namespace brisklane::testing
