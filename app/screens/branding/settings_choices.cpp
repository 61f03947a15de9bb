/*
 * Holds the fixed choices of the settings screen, each pairing a shown text with the value kept in
 * the form. A list is built on the first call and shared from then on, so the returned references
 * stay valid while the program runs. The labels can change freely, but a changed value no longer
 * matches settings stored with the old one, and the drop-down then shows nothing chosen for them.
 */
#include "screens/branding/settings_choices.h"

#include "theme/app_tokens.h"

#include <algorithm>

namespace brisklane {

const QList<Choice>& themeChoices() {
    static const QList<Choice> choices{
        {QStringLiteral("Light"), QStringLiteral("light")},
        {QStringLiteral("Dark"), QStringLiteral("dark")},
    };
    return choices;
}

const QList<Choice>& accentChoices() {
    // Made from the theme's palette table, so a palette added there appears here without a second
    // list to keep in step. Labels are read as UTF-8, keys as Latin-1.
    static const QList<Choice> choices = [] {
        QList<Choice> made;
        for (const PaletteOption& option : paletteOptions)
            made.append({QString::fromUtf8(option.label), QString::fromLatin1(option.key)});
        return made;
    }();
    return choices;
}

const QList<Choice>& profileChoices() {
    static const QList<Choice> choices{
        {QStringLiteral("Retail"), QStringLiteral("RETAIL")},
        {QStringLiteral("Pharmacy"), QStringLiteral("PHARMACY")},
        {QStringLiteral("Restaurant"), QStringLiteral("RESTAURANT")},
        {QStringLiteral("Hotel / service apartment"), QStringLiteral("HOTEL")},
    };
    return choices;
}

const QList<Choice>& currencyChoices() {
    static const QList<Choice> choices{
        {QStringLiteral("Nigerian Naira (₦)"), QStringLiteral("₦")},
        {QStringLiteral("US Dollar ($)"), QStringLiteral("$")},
        {QStringLiteral("British Pound (£)"), QStringLiteral("£")},
        {QStringLiteral("Euro (€)"), QStringLiteral("€")},
        {QStringLiteral("Ghanaian Cedi (GH₵)"), QStringLiteral("GH₵")},
        {QStringLiteral("Kenyan Shilling (KSh)"), QStringLiteral("KSh")},
        {QStringLiteral("South African Rand (R)"), QStringLiteral("R")},
        {QStringLiteral("Zambian Kwacha (ZK)"), QStringLiteral("ZK")},
    };
    return choices;
}

const QList<Choice>& connectivityChoices() {
    static const QList<Choice> choices{
        {QStringLiteral("Offline-first + sync"), QStringLiteral("OFFLINE_FIRST_SYNC")},
        {QStringLiteral("Fully offline"), QStringLiteral("FULLY_OFFLINE")},
    };
    return choices;
}

// The entries count in minutes, the unit of the form's syncIntervalMinutes.
const QList<FrequencyChoice>& frequencyChoices() {
    static const QList<FrequencyChoice> choices{
        {QStringLiteral("Every hour"), 60},
        {QStringLiteral("Every 2 hours"), 120},
        {QStringLiteral("Every 5 hours"), 300},
    };
    return choices;
}

QString otherFrequencyText(int minutes) {
    // 45 gives "Every 45 minutes"; only 1 needs a wording of its own.
    return minutes == 1 ? QStringLiteral("Every minute")
                        : QStringLiteral("Every %1 minutes").arg(minutes);
}

std::optional<qsizetype> currencyChoiceOf(const QString& symbol) {
    const QList<Choice>& choices = currencyChoices();
    // Compares the values, not the labels: "$" gives 1, while "$ " and "US Dollar ($)" give none.
    const auto found = std::ranges::find(choices, symbol, &Choice::value);
    if (found == choices.end())
        return std::nullopt;
    // The index is the position in currencyChoices(), so reordering that list changes the result.
    return found - choices.begin();
}

} // namespace brisklane
