#pragma once

#include "catalogue/discounts.h"

#include <optional>
#include <string>
#include <vector>

namespace brisklane::server::sales {

/// The discount a sale takes, and the name of the automatic rule that gave it.
struct ChosenDiscount {
    double amount = 0;
    std::optional<std::string> ruleName;
};

/// A discount the cashier entered (above 0) is used as it is and turns the rules off. Otherwise
/// the active rule whose minimum spend the subtotal reaches and that takes the most off wins
/// (the first listed on a tie); a rule never takes more than the subtotal, and a percentage is
/// rounded to the cent.
ChosenDiscount chooseDiscount(double cashierDiscount, double subtotal,
                              const std::vector<catalogue::DiscountRuleRow>& activeRules);

} // namespace brisklane::server::sales
