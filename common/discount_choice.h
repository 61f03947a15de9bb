#pragma once

#include <optional>
#include <string>
#include <vector>

namespace brisklane {

/// One active spend-threshold discount rule, as a sale applies it.
struct SpendThresholdRule {
    /// What the rule takes off a sale that reaches its minimum spend.
    enum class Kind {
        Percent, // value per cent of the subtotal
        Flat,    // value in the business currency
    };

    std::string name;
    Kind kind = Kind::Percent;
    double value = 0;
    double minAmount = 0;
};

/// The discount a sale takes, and the name of the automatic rule that gave it.
struct ChosenDiscount {
    double amount = 0;
    std::optional<std::string> ruleName;
};

/// A discount the cashier entered (above 0) is used as it is and turns the rules off. Otherwise
/// the rule whose minimum spend the subtotal reaches and that takes the most off wins (the first
/// listed on a tie); a rule never takes more than the subtotal, and a percentage is rounded to
/// the cent. The till's offline receipt and the service's sale both choose with this.
ChosenDiscount chooseDiscount(double cashierDiscount, double subtotal,
                              const std::vector<SpendThresholdRule>& activeRules);

} // namespace brisklane
