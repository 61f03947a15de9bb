/*
 * Tests discount rules on two levels: the form's checks, its request body and the one-line rule
 * text are tried on plain values, while the screen is driven through a shown window down to the
 * rows in the discount_rules table. The window tests build a SellFixture first, then a Window on
 * its state, and reach widgets by object name. Rules and settings that must be there from the
 * start are stored before the Window is built. Each window test checks both what is displayed and
 * what the database holds, so a screen that only looks right still fails.
 */
#include "components/app_badge.h"
#include "components/error_banner.h"
#include "components/labelled_field.h"
#include "models/discount_rule.h"
#include "models/rule_form.h"
#include "screens/discounts/discounts_screen.h"
#include "screens/discounts/rule_form_card.h"
#include "screens/discounts/rule_list.h"
#include "screens/discounts/rule_row.h"
#include "sell_fixture.h"
#include "shown_screen.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace brisklane;
using namespace brisklane::testing;

namespace {

using Window = ShownScreen<DiscountsScreen>;

// Compared whole with what the form reports, so a change of wording there has to be made here too.
const QString nameMissing = QStringLiteral("Give this rule a name, e.g. \"Bulk buyer discount\".");
const QString badMinimum = QStringLiteral("Enter a valid minimum spend amount.");
const QString badValue = QStringLiteral("Enter a valid discount value.");

QString message(const std::optional<QString>& text) {
    return text.value_or(QStringLiteral("<none>"));
}

// Needs an open form, as formCard() is null while none is shown. The card is fetched anew on each
// call, so the lookup also works after the form was closed and opened again. A wrong name or
// widget type gives null, which most callers dereference at once.
template <typename W> W* formPart(const Window& w, const char* name) {
    return w.screen->formCard()->findChild<W*>(name);
}

// Compares the displayed name exactly and returns the first match, or null if there is none. Tests
// call it again after each change instead of keeping the pointer, so they hold whether the list
// reuses its rows or builds new ones.
RuleRow* rowNamed(const Window& w, const QString& name) {
    for (RuleRow* row : w.screen->ruleList()->rows())
        if (row->findChild<QLabel*>("ruleName")->text() == name)
            return row;
    return nullptr;
}

// "ruleStatus" is read here as a QLabel and elsewhere as an AppBadge, so that one name has to be
// found under both types.
QString text(RuleRow* row, const char* label) {
    return row->findChild<QLabel*>(label)->text();
}

QPushButton* button(RuleRow* row, const char* name) {
    return row->findChild<QPushButton*>(name);
}

// Stores an active rule through the API, bypassing the form and its checks. Waiting for the task
// means the rule exists before the caller goes on to build the window.
void addRule(SellFixture& f, const char* name, double minAmount, const char* type, double value) {
    awaitTask(f.state.api()->createDiscount({{"name", name},
                                             {"minAmount", minAmount},
                                             {"discountType", type},
                                             {"discountValue", value},
                                             {"active", true}}));
}

void useCurrency(SellFixture& f, const char* symbol) {
    // The order matters: the refresh must come after the update has finished, or the state could
    // load the old symbol.
    awaitTask(f.state.api()->updateSettings({{"currencySymbol", symbol}}));
    awaitTask(f.state.refreshSettings());
}

} // namespace

class DiscountsScreenTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with the one of the same name plus "_data" and runs it once per row, so
    // both must be renamed together.
    void validationStopsAtTheFirstProblem_data();
    void validationStopsAtTheFirstProblem();
    void theSaveBodyIsTrimmedAndActive();
    void ruleLinesRoundTheAmounts_data();
    void ruleLinesRoundTheAmounts();
    void aRefusedFormSendsNothingAndKeepsItsError();
    void savedRulesAreListedInTheCurrency();
    void rulesAreSwitchedAndRemoved();
};

// The rows follow the order of the checks: name, then minimum spend, then discount value. Where
// several fields are bad, the expected text is that of the earliest one.
void DiscountsScreenTest::validationStopsAtTheFirstProblem_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("minAmount");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected");
    // All three fields are bad here, yet only the name is reported.
    QTest::newRow("no name, before the numbers") << ""
                                                 << "letters"
                                                 << "0" << nameMissing;
    QTest::newRow("a name of blanks") << "   "
                                      << "5000"
                                      << "10" << nameMissing;
    QTest::newRow("no minimum") << "Bulk"
                                << ""
                                << "10" << badMinimum;
    QTest::newRow("negative minimum") << "Bulk"
                                      << "-1"
                                      << "10" << badMinimum;
    QTest::newRow("letters as minimum, before the value") << "Bulk"
                                                          << "abc"
                                                          << "0" << badMinimum;
    QTest::newRow("a minimum that is not finite") << "Bulk"
                                                  << "nan"
                                                  << "10" << badMinimum;
    // Zero is allowed as a minimum but not as a discount, so the error must come from the value.
    QTest::newRow("zero discount") << "Bulk"
                                   << "0"
                                   << "0" << badValue;
    QTest::newRow("negative discount") << "Bulk"
                                       << "0"
                                       << "-5" << badValue;
    QTest::newRow("letters as discount") << "Bulk"
                                         << "0"
                                         << "ten" << badValue;
    // 1e400 is beyond the largest double, about 1.8e308, so it cannot become a finite number.
    QTest::newRow("an infinite discount") << "Bulk"
                                          << "0"
                                          << "1e400" << badValue;
    // An empty expectation means the form is accepted. The form does not limit a percentage to
    // 100; the service refuses that, as savedRulesAreListedInTheCurrency shows with the same 150.
    QTest::newRow("zero minimum, blanks around, over 100 %") << "Bulk"
                                                             << " 0 "
                                                             << "150"
                                                             << "";
}

void DiscountsScreenTest::validationStopsAtTheFirstProblem() {
    QFETCH(QString, name);
    QFETCH(QString, minAmount);
    QFETCH(QString, value);
    QFETCH(QString, expected);
    const RuleForm form{.name = name, .minAmount = minAmount, .discountValue = value};
    // No error becomes an empty QString, which compares equal to the "" of the accepted row.
    QCOMPARE(form.validationError().value_or(QString()), expected);
}

void DiscountsScreenTest::theSaveBodyIsTrimmedAndActive() {
    const RuleForm form{.name = " Bulk buyer ",
                        .minAmount = " 5000 ",
                        .discountType = DiscountType::flat,
                        .discountValue = "2.5e2"};
    // Compares the serialized text, so key order and number format count too: " 5000 " becomes
    // 5000.0 and "2.5e2" becomes 250.0, both as numbers and not as strings.
    QCOMPARE(QString::fromStdString(form.createBody().dump()),
             QString(R"({"name":"Bulk buyer","minAmount":5000.0,"discountType":"FLAT",)"
                     R"("discountValue":250.0,"active":true})"));
}

void DiscountsScreenTest::ruleLinesRoundTheAmounts_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<double>("minAmount");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<QString>("expected");
    QTest::newRow("percent") << "PERCENT" << 5000.0 << 10.0 << "₦"
                             << "Spend ₦5000+ → 10% off";
    QTest::newRow("flat") << "FLAT" << 100.0 << 5.0 << "$"
                          << "Spend $100+ → $5 off";
    // 1234567.4 goes down to 1234567, and the half in 12.5 goes up to 13, where rounding halves to
    // even would give 12.
    QTest::newRow("rounded, no separators") << "PERCENT" << 1234567.4 << 12.5 << "GH₵"
                                            << "Spend GH₵1234567+ → 13% off";
    // Rounding affects only the text and may show a small discount as nothing: 99.6 reads as 100
    // and 0.4 as 0.
    QTest::newRow("a minimum of 99.6") << "FLAT" << 99.6 << 0.4 << "₦"
                                       << "Spend ₦100+ → ₦0 off";
    QTest::newRow("nothing to spend") << "PERCENT" << 0.0 << 100.0 << "$"
                                      << "Spend $0+ → 100% off";
}

void DiscountsScreenTest::ruleLinesRoundTheAmounts() {
    QFETCH(QString, type);
    QFETCH(double, minAmount);
    QFETCH(double, value);
    QFETCH(QString, symbol);
    QFETCH(QString, expected);
    const DiscountRule rule{.id = "r1",
                            .name = "Bulk",
                            .minAmount = minAmount,
                            .discountType = type,
                            .discountValue = value};
    // The symbol always precedes the minimum, but precedes the discount only for FLAT; PERCENT
    // puts "%" after it.
    QCOMPARE(discountRuleLine(rule, symbol), expected);
}

void DiscountsScreenTest::aRefusedFormSendsNothingAndKeepsItsError() {
    SellFixture f;
    Window w(f.state);
    QVERIFY(w.settled());
    QVERIFY(w.screen->findChild<QLabel*>("noRulesLabel")->isVisible());
    QVERIFY(!w.screen->formCard());

    w.click(w.screen->findChild<QPushButton*>("addRuleButton"));
    QVERIFY(w.screen->formCard());
    w.type(formPart<QLineEdit>(w, "ruleNameInput"), "Bulk");
    w.type(formPart<QLineEdit>(w, "ruleMinAmountInput"), "-1");
    w.type(formPart<QLineEdit>(w, "ruleValueInput"), "10");
    w.click(formPart<QPushButton>(w, "saveRuleButton"));
    // The form itself refuses -1, so no request may be under way after the click.
    QVERIFY(!w.sending());
    QCOMPARE(message(w.screen->session().form().error()), badMinimum);
    QCOMPARE(formPart<ErrorBanner>(w, "ruleFormError")->message(), badMinimum);
    QVERIFY(!w.screen->session().form().isSaving());
    // A refusal must leave both the form's data and the input widgets as they were, so the user
    // can correct one field and save again.
    QCOMPARE(w.screen->session().form().form()->name, QString("Bulk"));
    QCOMPARE(formPart<QLineEdit>(w, "ruleMinAmountInput")->text(), QString("-1"));

    // Cancel and a fresh form keep the last error until the next save.
    w.click(formPart<QPushButton>(w, "cancelRuleButton"));
    QVERIFY(!w.screen->session().form().form());
    QVERIFY(!w.screen->formCard());
    w.click(w.screen->findChild<QPushButton*>("addRuleButton"));
    QVERIFY(formPart<QLineEdit>(w, "ruleNameInput")->text().isEmpty());
    QCOMPARE(w.screen->session().form().form()->discountType, QString("PERCENT"));
    QCOMPARE(formPart<ErrorBanner>(w, "ruleFormError")->message(), badMinimum);

    // The fresh form has an empty name, so this save stops at the first check and its message
    // replaces the one about the minimum.
    w.click(formPart<QPushButton>(w, "saveRuleButton"));
    QCOMPARE(message(w.screen->session().form().error()), nameMissing);
    QVERIFY(!w.sending());
    // Confirms in the database that neither refused save stored a rule.
    QCOMPARE(f.scalar("SELECT COUNT(*) FROM discount_rules"), std::string("0"));
}

void DiscountsScreenTest::savedRulesAreListedInTheCurrency() {
    SellFixture f;
    // Set before the window exists, so the screen starts with "$" in its labels.
    useCurrency(f, "$");
    Window w(f.state);
    QVERIFY(w.settled());
    w.click(w.screen->findChild<QPushButton*>("addRuleButton"));
    QCOMPARE(formPart<LabelledField>(w, "ruleMinAmountField")->label(),
             QString("Minimum spend ($)"));
    QCOMPARE(formPart<LabelledField>(w, "ruleValueField")->label(), QString("Discount (%)"));
    // One step down moves the type from PERCENT to FLAT, which relies on the order of the entries
    // in the combo box. The value label and its accessible name must follow the change at once.
    QTest::keyClick(formPart<QComboBox>(w, "ruleTypeInput"), Qt::Key_Down);
    QCOMPARE(w.screen->session().form().form()->discountType, QString("FLAT"));
    QCOMPARE(formPart<LabelledField>(w, "ruleValueField")->label(), QString("Discount ($)"));
    QCOMPARE(formPart<QLineEdit>(w, "ruleValueInput")->accessibleName(), QString("Discount ($)"));

    w.type(formPart<QLineEdit>(w, "ruleNameInput"), "  Big basket ");
    w.type(formPart<QLineEdit>(w, "ruleMinAmountInput"), "100");
    w.type(formPart<QLineEdit>(w, "ruleValueInput"), "5");
    // This button belongs to the form card, which is gone once the rule is saved, so the pointer
    // must not be used after the waits below.
    auto* save = formPart<QPushButton>(w, "saveRuleButton");
    w.click(save);
    // Checked without retrying: the click itself must start the busy state and disable the button,
    // which keeps a second click from sending the rule twice.
    QVERIFY(w.screen->session().form().isSaving());
    QCOMPARE(save->text(), QString("Saving…"));
    QVERIFY(!save->isEnabled());
    // The new row and the end of saving may arrive at different moments, so each is waited for on
    // its own.
    QTRY_COMPARE(w.screen->ruleList()->rows().size(), 1);
    QTRY_VERIFY(!w.screen->session().form().isSaving());
    QVERIFY(!w.screen->session().form().form());
    QVERIFY(!w.screen->formCard());
    QVERIFY(!w.screen->findChild<QLabel*>("noRulesLabel")->isVisible());
    RuleRow* row = rowNamed(w, "Big basket");
    QVERIFY(row);
    QCOMPARE(text(row, "ruleLine"), QString("Spend $100+ → $5 off"));
    QCOMPARE(text(row, "ruleStatus"), QString("Active"));
    QCOMPARE(row->findChild<AppBadge*>("ruleStatus")->tone(), BadgeTone::success);
    QCOMPARE(button(row, "toggleRuleButton")->text(), QString("Disable"));
    // Joins the columns into one string to check them at once. The name has lost its outer blanks,
    // the amounts are stored as real numbers (100 as 100.0), and the rule is active as 1.
    QCOMPARE(f.scalar("SELECT name || '|' || min_amount || '|' || discount_type || '|' || "
                      "discount_value || '|' || active FROM discount_rules"),
             std::string("Big basket|100.0|FLAT|5.0|1"));

    // The service's refusal is shown in the form, which keeps what was typed.
    w.click(w.screen->findChild<QPushButton*>("addRuleButton"));
    w.type(formPart<QLineEdit>(w, "ruleNameInput"), "Too generous");
    w.type(formPart<QLineEdit>(w, "ruleMinAmountInput"), "0");
    w.type(formPart<QLineEdit>(w, "ruleValueInput"), "150");
    w.click(formPart<QPushButton>(w, "saveRuleButton"));
    // The form accepts 150 percent, so this time a request does go out and the refusal arrives
    // only with the answer.
    QVERIFY(w.screen->session().form().isSaving());
    QTRY_VERIFY(!w.screen->session().form().isSaving());
    const QString refusal = message(w.screen->session().form().error());
    // Only the telling part of the text is compared, as the wording comes from the service; the
    // banner must then show the whole message.
    QVERIFY2(refusal.contains("cannot be more than 100"), qPrintable(refusal));
    QCOMPARE(formPart<ErrorBanner>(w, "ruleFormError")->message(), refusal);
    QCOMPARE(formPart<QPushButton>(w, "saveRuleButton")->text(), QString("Save rule"));
    QVERIFY(formPart<QPushButton>(w, "saveRuleButton")->isEnabled());
    QCOMPARE(formPart<QLineEdit>(w, "ruleValueInput")->text(), QString("150"));
    QCOMPARE(w.screen->ruleList()->rows().size(), 1);
}

void DiscountsScreenTest::rulesAreSwitchedAndRemoved() {
    SellFixture f;
    addRule(f, "Weekend", 5000, "PERCENT", 10);
    addRule(f, "Wholesale", 20000, "FLAT", 500);
    Window w(f.state);
    QTRY_COMPARE(w.screen->ruleList()->rows().size(), 2);
    // No currency is set in this test, so the fixture's own symbol, ₦, is expected.
    QCOMPARE(text(rowNamed(w, "Weekend"), "ruleLine"), QString("Spend ₦5000+ → 10% off"));
    QCOMPARE(text(rowNamed(w, "Wholesale"), "ruleLine"), QString("Spend ₦20000+ → ₦500 off"));
    const auto active = [&f](const std::string& name) {
        return f.scalar("SELECT active FROM discount_rules WHERE name = ?", {name});
    };

    w.click(button(rowNamed(w, "Weekend"), "toggleRuleButton"));
    // The row is looked up twice on every retry, and the null check comes first because it may be
    // absent while the list is updated.
    QTRY_VERIFY(rowNamed(w, "Weekend") && text(rowNamed(w, "Weekend"), "ruleStatus") == "Disabled");
    QCOMPARE(active("Weekend"), std::string("0"));
    QCOMPARE(rowNamed(w, "Weekend")->findChild<AppBadge*>("ruleStatus")->tone(),
             BadgeTone::neutral);
    QCOMPARE(button(rowNamed(w, "Weekend"), "toggleRuleButton")->text(), QString("Enable"));
    // Switching one rule must leave the other untouched.
    QCOMPARE(active("Wholesale"), std::string("1"));

    w.click(button(rowNamed(w, "Weekend"), "toggleRuleButton"));
    QTRY_VERIFY(rowNamed(w, "Weekend") && text(rowNamed(w, "Weekend"), "ruleStatus") == "Active");
    QCOMPARE(active("Weekend"), std::string("1"));

    // Removing asks first; declining keeps the rule.
    w.click(button(rowNamed(w, "Wholesale"), "removeRuleButton"));
    QDialog* asked = w.awaitConfirmation();
    QVERIFY(asked);
    QCOMPARE(asked->findChild<QLabel*>("confirmTitle")->text(), QString("Remove discount rule?"));
    QCOMPARE(asked->findChild<QLabel*>("confirmText")->text(),
             QString("Remove \"Wholesale\"? This won't affect past sales."));
    w.answer(asked, "declineButton");
    // Waits for the dialog to close and the window to settle before counting; counted at once, two
    // rules would prove nothing, as a removal could still be on its way.
    QTRY_VERIFY(!w.confirmation());
    QVERIFY(w.settled());
    QCOMPARE(f.scalar("SELECT COUNT(*) FROM discount_rules"), std::string("2"));

    w.click(button(rowNamed(w, "Wholesale"), "removeRuleButton"));
    QDialog* confirmed = w.awaitConfirmation();
    QVERIFY(confirmed);
    w.answer(confirmed, "acceptButton");
    // The row disappears only after the service has answered, hence the wait before the database
    // is read.
    QTRY_COMPARE(w.screen->ruleList()->rows().size(), 1);
    QVERIFY(!rowNamed(w, "Wholesale"));
    QCOMPARE(f.scalar("SELECT COUNT(*) FROM discount_rules"), std::string("1"));
}

// Creates the QApplication that widgets need. The moc file is included below because the Q_OBJECT
// class is defined in this source file.
QTEST_MAIN(DiscountsScreenTest)
#include "test_discounts_screen.moc"
