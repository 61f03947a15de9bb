#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace brisklane {

/// One entry of a choice on the settings screen: what it shows and the value it stands for.
struct Choice {
    QString label;
    QString value;
};

/// "Default theme for new devices": Light, Dark.
const QList<Choice>& themeChoices();
/// "Accent colour", by palette key.
const QList<Choice>& accentChoices();
/// "Business profile".
const QList<Choice>& profileChoices();
/// "Currency": the value is the symbol.
const QList<Choice>& currencyChoices();
/// "Connectivity mode".
const QList<Choice>& connectivityChoices();

/// A "Sync frequency" entry.
struct FrequencyChoice {
    QString label;
    int minutes;
};
const QList<FrequencyChoice>& frequencyChoices();

/// What the frequency choice shows for a stored interval that none of its entries names.
QString otherFrequencyText(int minutes);

/// The index of the currency whose symbol is exactly `symbol` (blanks count); none for a custom
/// symbol.
std::optional<qsizetype> currencyChoiceOf(const QString& symbol);

} // namespace brisklane
