/*
 * Exercises the staff screen at two levels. Table-driven cases build a row, a form, a payment
 * entry or a balance badge directly and compare its text or JSON. The other cases create a
 * SellFixture, then a window over its state, and drive the widgets by object name with clicks and
 * typing. Their results are read from the widgets, from the screen's session objects or back
 * through the fixture's API. Accounts that a case needs beforehand are added through that API
 * before the window is built, so the screen's own load brings them in.
 */
#include "components/app_badge.h"
#include "components/error_banner.h"
#include "models/payment_entry.h"
#include "models/staff_form.h"
#include "models/staff_member.h"
#include "screens/staff/balance_badge.h"
#include "screens/staff/staff_form_card.h"
#include "screens/staff/staff_hr_dialog.h"
#include "screens/staff/staff_list.h"
#include "screens/staff/staff_row.h"
#include "screens/staff/staff_screen.h"
#include "sell_fixture.h"
#include "shown_screen.h"
#include "support/temp_dir.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

// Lets BadgeTone travel in a QVariant, which QTest::addColumn and QFETCH need for the "tone"
// column. The macro has to stand at global scope, hence the qualified name ahead of the using
// directives.
Q_DECLARE_METATYPE(brisklane::BadgeTone)

using namespace brisklane;
using namespace brisklane::testing;

namespace {

using Window = ShownScreen<StaffScreen>;

// One wording covers all three form faults. It is compared both with the form's own validation
// result and with the banner on the card, so a change of text must reach both.
const QString incomplete =
    QStringLiteral("Name, email, and a password of at least 6 characters are required.");

QString labelText(const QWidget* parent, const char* name) {
    const auto* label = parent->findChild<QLabel*>(name);
    return label ? label->text() : QStringLiteral("<none>");
}

/// What a row shows: "name | email | role | status | buttons".
QString rowLine(const QWidget* row) {
    // Buttons that the row lacks are skipped, so the joined text tells which actions are offered.
    // Their order comes from this name list and not from the layout: a row with all three reads
    // "HR record, Deactivate, Delete".
    QStringList buttons;
    for (const char* name : {"hrRecordButton", "toggleActiveButton", "deleteStaffButton"})
        if (const auto* button = row->findChild<QPushButton*>(name))
            buttons << button->text();
    return QStringList{labelText(row, "staffName"), labelText(row, "staffEmail"),
                       labelText(row, "staffRole"), labelText(row, "staffStatus"),
                       buttons.join(", ")}
        .join(" | ");
}

// Compares the e-mail as displayed, and gives null when no row has it, which lets callers poll
// with QTRY_VERIFY until the row turns up. The tests look the row up again for each step, so they
// don't rely on a row widget outliving a refresh of the list.
StaffRow* rowOf(const Window& w, const QString& email) {
    for (StaffRow* row : w.screen->staffList()->rows())
        if (labelText(row, "staffEmail") == email)
            return row;
    // Callers that go straight on to findChild must already know that the row is there.
    return nullptr;
}

// The search is confined to the form card, and the result is null if either the type or the name
// differs. Most callers use it unchecked, so renaming an input breaks them with a null pointer
// rather than a failed comparison.
template <typename W> W* formPart(const Window& w, const char* name) {
    return w.screen->formCard()->findChild<W*>(name);
}

/// Opens the card with the header's button and types into each input given.
void fillForm(const Window& w, const QString& name, const QString& email, const QString& password) {
    // The card has to be opened before its inputs can be typed into. The role is left alone, so a
    // form filled here carries whatever the role box currently holds.
    w.click(w.screen->findChild<QPushButton*>("newStaffButton"));
    w.type(formPart<QLineEdit>(w, "staffNameInput"), name);
    w.type(formPart<QLineEdit>(w, "staffEmailInput"), email);
    w.type(formPart<QLineEdit>(w, "staffPasswordInput"), password);
}

/// Gives the new account's id.
QString addStaff(SellFixture& f, const char* name, const char* email, const char* role) {
    // Goes through the API and not the screen, waiting for the account to exist before listing.
    // The fixed password has eleven characters, above the form's minimum of six.
    awaitTask(f.state.api()->createStaff(
        {{"name", name}, {"email", email}, {"password", "secret-pass"}, {"role", role}}));
    // The id is found by listing all staff and matching the e-mail, so the e-mail must be unique
    // within the fixture. Without a match the result is an empty string.
    const Json answer = awaitTask(f.state.api()->listStaff());
    for (const Json& member : answer.at("staff"))
        if (member.at("email") == email)
            return QString::fromStdString(member.at("id").get<std::string>());
    return {};
}

/// The HR dialog of the row with this e-mail, once it has loaded.
StaffHrDialogContent* openHrRecord(const Window& w, const QString& email) {
    // The row must already be listed, since its pointer is used unchecked. Callers wait for rowOf
    // to succeed first.
    w.click(rowOf(w, email)->findChild<QPushButton*>("hrRecordButton"));
    StaffHrDialogContent* hr = nullptr;
    // Each poll searches afresh, because the content may not exist yet when the click returns.
    // Being visible is not enough: the session must also have finished loading, or the inputs
    // would be read before they are filled. After ten seconds without success the caller gets
    // null. An earlier dialog still in the widget tree could be found instead, so reopening
    // requires the old one to be gone.
    const bool loaded = QTest::qWaitFor(
        [&] {
            hr = w.screen->findChild<StaffHrDialogContent*>();
            return hr && hr->isVisible() && !hr->session().isLoading();
        },
        10000);
    return loaded ? hr : nullptr;
}

// Counterpart of formPart for the HR dialog, with the same null result when type and name don't
// both match.
template <typename W> W* hrPart(const StaffHrDialogContent* hr, const char* name) {
    return hr->findChild<W*>(name);
}

/// What the ledger shows: the balance badge, then each entry as "type | note | amount".
QStringList ledgerOf(const StaffHrDialogContent* hr) {
    // The badge is always the first element, so a ledger without payments is a list of one. An
    // entry without a note keeps its empty middle part, as in "Repayment |  | ₦20".
    QStringList shown{labelText(hr, "balanceBadge")};
    for (const QWidget* line : hr->findChildren<QWidget*>("paymentLine"))
        shown << QStringList{labelText(line, "paymentType"), labelText(line, "paymentNote"),
                             labelText(line, "paymentAmount")}
                     .join(" | ");
    return shown;
}

/// The save-file dialog once the dialog offers it; null when none comes.
QFileDialog* awaitSaveDialog(const StaffHrDialogContent* hr) {
    // A dialog that is hidden but not yet deleted counts as absent, so a dismissed one is not
    // handed out when a second download begins.
    const auto shown = [hr] {
        auto* dialog = hr->findChild<QFileDialog*>("saveIdCardDialog");
        return dialog && dialog->isVisible() ? dialog : nullptr;
    };
    // The lookup is repeated after the wait because qWaitFor reports only whether the condition
    // was met.
    return QTest::qWaitFor([&shown] { return shown() != nullptr; }, 10000) ? shown() : nullptr;
}

} // namespace

// Qt Test runs the private slots as test functions, and a slot whose name ends in _data supplies
// the rows for its namesake. Each column name and type there must agree with a QFETCH in the test.
// In the window tests the fixture is declared before the window, so it is destroyed after it and
// the state outlives the screen.
class StaffScreenTest : public QObject {
    Q_OBJECT

private slots:
    void rowsOfferOnlyWhatMayBeChanged_data();
    void rowsOfferOnlyWhatMayBeChanged();
    void theFormIsCheckedBeforeSending_data();
    void theFormIsCheckedBeforeSending();
    void anIncompleteFormSendsNothingAndKeepsItsText();
    void aCreatedAccountIsListed();
    void aRefusedCreationKeepsTheForm();
    void deactivatingAndReactivating();
    void deletingAsksFirst();
    void theHrBodySendsNullsForBlanks_data();
    void theHrBodySendsNullsForBlanks();
    void anAmountMustBeAboveZero_data();
    void anAmountMustBeAboveZero();
    void theBalanceBadgeSaysWhatIsOwed_data();
    void theBalanceBadgeSaysWhatIsOwed();
    void aMemberWithoutHrRecordStartsEmpty();
    void aStoredRecordLoadsRoundedAndSavesEdits();
    void paymentsMoveTheBalance();
    void theIdCardIsSavedWhereChosen();
    void theHrDialogClosesOnEscapeAndOutsideClicks();
};

void StaffScreenTest::rowsOfferOnlyWhatMayBeChanged_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("role");
    QTest::addColumn<bool>("active");
    QTest::addColumn<QString>("expected");
    // The signed-in user is "u1".
    QTest::newRow("own row of a super admin")
        << "u1"
        << "SUPER_ADMIN" << true << "Bo Ade (you) | bo@shop.ng | Super admin | Active | HR record";
    // Together with the row above, this shows that being one's own account is enough to withhold
    // the other buttons, whatever the role.
    QTest::newRow("own row of an admin")
        << "u1"
        << "ADMIN" << true << "Bo Ade (you) | bo@shop.ng | Admin | Active | HR record";
    // Here the role alone withholds them: the id differs from the signed-in one, so there is no
    // "(you)" either.
    QTest::newRow("another super admin")
        << "u2"
        << "SUPER_ADMIN" << true << "Bo Ade | bo@shop.ng | Super admin | Active | HR record";
    QTest::newRow("an active supervisor")
        << "u2"
        << "SUPERVISOR" << true
        << "Bo Ade | bo@shop.ng | Supervisor | Active | HR record, Deactivate, Delete";
    QTest::newRow("a deactivated clerk")
        << "u2"
        << "FRONT_DESK" << false
        << "Bo Ade | bo@shop.ng | Front desk clerk | Deactivated | HR record, Reactivate, Delete";
    // A role without a display name is shown by its raw code, and the account can still be
    // deactivated and deleted.
    QTest::newRow("a role outside the tables")
        << "u2"
        << "AUDITOR" << true
        << "Bo Ade | bo@shop.ng | AUDITOR | Active | HR record, Deactivate, Delete";
}

void StaffScreenTest::rowsOfferOnlyWhatMayBeChanged() {
    QFETCH(QString, id);
    QFETCH(QString, role);
    QFETCH(bool, active);
    QFETCH(QString, expected);
    // The row is built from plain data, with no window or service behind it. Passing "u1" as the
    // second argument is what makes the id "u1" count as the user's own.
    const StaffMember member{id, "ST-0002", "Bo Ade", "bo@shop.ng", role, active};
    const StaffRow row(member, "u1");
    QCOMPARE(rowLine(&row), expected);
    // The role badge has the same tone for every role in the table, including the unknown one.
    // Only the status badge changes its tone, with the active flag.
    QCOMPARE(row.findChild<AppBadge*>("staffRole")->tone(), BadgeTone::accent);
    QCOMPARE(row.findChild<AppBadge*>("staffStatus")->tone(),
             active ? BadgeTone::success : BadgeTone::neutral);
}

// The typed texts are name, e-mail and password, in that order. An empty body means that the form
// must be refused.
void StaffScreenTest::theFormIsCheckedBeforeSending_data() {
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("body");
    QTest::newRow("trimmed name and e-mail, password as typed")
        << QStringList{"  Bo Ade ", " bo@shop.ng ", " pass word "}
        << R"({"name":"Bo Ade","email":"bo@shop.ng","password":" pass word ","role":"FRONT_DESK"})";
    // The password is neither trimmed nor checked for blanks, so six spaces just reach the minimum
    // length, while five ordinary characters fall one short.
    QTest::newRow("six blanks are a password") << QStringList{"Bo", "bo@shop.ng", "      "}
                                               << R"({"name":"Bo","email":"bo@shop.ng",)"
                                                  R"("password":"      ","role":"FRONT_DESK"})";
    QTest::newRow("a name of blanks") << QStringList{"   ", "bo@shop.ng", "secret"} << "";
    QTest::newRow("an e-mail of blanks") << QStringList{"Bo", "  ", "secret"} << "";
    QTest::newRow("five characters") << QStringList{"Bo", "bo@shop.ng", "12345"} << "";
}

void StaffScreenTest::theFormIsCheckedBeforeSending() {
    QFETCH(QStringList, typed);
    QFETCH(QString, body);
    // No role is given, so the FRONT_DESK in the expected bodies is the form's default.
    const StaffForm form{typed[0], typed[1], typed[2]};
    // A form without an error yields an empty string here, so one comparison covers both accepted
    // and refused rows. Comparing the dumped text also fixes the key order: name comes before
    // email, which a Json type that sorts its keys would not give.
    QCOMPARE(form.validationError().value_or(QString()), body.isEmpty() ? incomplete : QString());
    if (!body.isEmpty())
        QCOMPARE(QString::fromStdString(form.createBody().dump()), body);
}

void StaffScreenTest::anIncompleteFormSendsNothingAndKeepsItsText() {
    SellFixture f;
    Window w(f.state);
    QVERIFY(w.settled());

    fillForm(w, "Bo Ade", "   ", "secret-pass");
    w.click(formPart<QPushButton>(w, "createStaffButton"));
    // There is no wait between the click and these checks, so the form has to be refused within
    // the click itself, before any request starts. The e-mail of three blanks is the only fault.
    QVERIFY(!w.sending());
    QVERIFY(!w.screen->session().form().isSaving());
    QCOMPARE(formPart<ErrorBanner>(w, "staffFormError")->message(), incomplete);

    // "Cancel" clears the error and hides the card; the text typed comes back with it.
    w.click(formPart<QPushButton>(w, "cancelStaffButton"));
    QVERIFY(!w.screen->formCard()->isVisible());
    w.click(w.screen->findChild<QPushButton*>("newStaffButton"));
    QVERIFY(w.screen->formCard()->isVisible());
    QVERIFY(formPart<ErrorBanner>(w, "staffFormError")->message().isEmpty());
    QCOMPARE(formPart<QLineEdit>(w, "staffNameInput")->text(), QString("Bo Ade"));
    QCOMPARE(formPart<QLineEdit>(w, "staffPasswordInput")->text(), QString("secret-pass"));
    QCOMPARE(formPart<QLineEdit>(w, "staffPasswordInput")->echoMode(), QLineEdit::Password);
    // The one row is the signed-in account that the fixture starts with.
    QCOMPARE(w.screen->staffList()->rows().size(), 1);
}

void StaffScreenTest::aCreatedAccountIsListed() {
    SellFixture f;
    Window w(f.state);
    QTRY_COMPARE(w.screen->staffList()->rows().size(), 1);
    QCOMPARE(rowLine(rowOf(w, "ada@example.com")),
             QString("Ada Obi (you) | ada@example.com | Super admin | Active | HR record"));

    fillForm(w, " Bo Ade ", "bo@shop.ng ", "secret-pass");
    auto* role = formPart<QComboBox>(w, "staffRoleInput");
    QCOMPARE(role->currentText(), QString("Front desk clerk"));
    // Two steps up lead from "Front desk clerk" to "Supervisor", so this depends on the order of
    // the role box. The session's form holds the code and not the label, which the next check
    // confirms.
    QTest::keyClick(role, Qt::Key_Up);
    QTest::keyClick(role, Qt::Key_Up);
    QCOMPARE(w.screen->session().form().form()->role, QString("SUPERVISOR"));
    auto* create = formPart<QPushButton>(w, "createStaffButton");
    w.click(create);
    // Read straight after the click, so the busy text and the disabled button must be set before
    // control returns to the event loop. The disabled button keeps a second click from creating
    // the account twice.
    QCOMPARE(create->text(), QString("Creating…"));
    QVERIFY(!create->isEnabled());
    QTRY_COMPARE(w.screen->staffList()->rows().size(), 2);
    // Waited for separately, because the new row may appear while the form still counts as saving.
    // The card is checked only after both.
    QTRY_VERIFY(!w.screen->session().form().isSaving());
    QCOMPARE(rowLine(rowOf(w, "bo@shop.ng")),
             QString("Bo Ade | bo@shop.ng | Supervisor | Active | HR record, Deactivate, Delete"));
    QVERIFY(!w.screen->formCard()->isVisible());

    // The inputs start empty next time; the role is the one last used.
    w.click(w.screen->findChild<QPushButton*>("newStaffButton"));
    for (const char* input : {"staffNameInput", "staffEmailInput", "staffPasswordInput"})
        QVERIFY(formPart<QLineEdit>(w, input)->text().isEmpty());
    QCOMPARE(role->currentText(), QString("Supervisor"));
    QCOMPARE(create->text(), QString("Create account"));
}

void StaffScreenTest::aRefusedCreationKeepsTheForm() {
    SellFixture f;
    Window w(f.state);
    QVERIFY(w.settled());

    // This e-mail already belongs to the signed-in account. All three fields pass the local check,
    // so the refusal has to come from the service.
    fillForm(w, "Someone Else", "ada@example.com", "secret-pass");
    w.click(formPart<QPushButton>(w, "createStaffButton"));
    QTRY_VERIFY(!w.screen->session().form().isSaving());
    const QString shown = formPart<ErrorBanner>(w, "staffFormError")->message();
    QVERIFY2(!shown.isEmpty(), "the service's refusal is shown");
    // The banner must show exactly what the session holds, so the two can't drift apart.
    QCOMPARE(w.screen->session().form().error().value_or(QString()), shown);
    QVERIFY(w.screen->formCard()->isVisible());
    QCOMPARE(formPart<QLineEdit>(w, "staffEmailInput")->text(), QString("ada@example.com"));
    QCOMPARE(w.screen->staffList()->rows().size(), 1);
}

void StaffScreenTest::deactivatingAndReactivating() {
    SellFixture f;
    addStaff(f, "Bo Ade", "bo@shop.ng", "FRONT_DESK");
    Window w(f.state);
    QTRY_VERIFY(rowOf(w, "bo@shop.ng"));

    w.click(rowOf(w, "bo@shop.ng")->findChild<QPushButton*>("toggleActiveButton"));
    QTRY_COMPARE(labelText(rowOf(w, "bo@shop.ng"), "staffStatus"), QString("Deactivated"));
    // Index 1 is Bo, listed after the signed-in account. The record is checked as well as the
    // label, so that the session and the row agree.
    QVERIFY(!w.screen->session().records().at(1).active);
    QCOMPARE(rowOf(w, "bo@shop.ng")->findChild<QPushButton*>("toggleActiveButton")->text(),
             QString("Reactivate"));

    w.click(rowOf(w, "bo@shop.ng")->findChild<QPushButton*>("toggleActiveButton"));
    QTRY_COMPARE(labelText(rowOf(w, "bo@shop.ng"), "staffStatus"), QString("Active"));
}

void StaffScreenTest::deletingAsksFirst() {
    SellFixture f;
    addStaff(f, "Bo Ade", "bo@shop.ng", "FRONT_DESK");
    const QString cy = addStaff(f, "Cy Eze", "cy@shop.ng", "DATA_ENTRY");
    Window w(f.state);
    QTRY_COMPARE(w.screen->staffList()->rows().size(), 3);

    // Returns the confirmation dialog that the delete button brings up. The row must exist, as its
    // pointer is used unchecked.
    const auto clickDelete = [&w](const QString& email) {
        w.click(rowOf(w, email)->findChild<QPushButton*>("deleteStaffButton"));
        return w.awaitConfirmation();
    };
    QDialog* asked = clickDelete("bo@shop.ng");
    QVERIFY(asked);
    QCOMPARE(labelText(asked, "confirmTitle"), QString("Delete Bo Ade's account?"));
    QCOMPARE(labelText(asked, "confirmText"), QString("Their activity history is kept for audit."));
    w.answer(asked, "declineButton");
    // The declined dialog must be gone before delete is clicked again, or the next wait could pick
    // up the old one.
    QTRY_VERIFY(!w.confirmation());
    // Counting only once the window has settled gives a deletion sent by mistake the time to show
    // up as a missing row.
    QVERIFY(w.settled());
    QCOMPARE(w.screen->staffList()->rows().size(), 3);

    QDialog* confirmed = clickDelete("bo@shop.ng");
    QVERIFY(confirmed);
    w.answer(confirmed, "acceptButton");
    QTRY_COMPARE(w.screen->staffList()->rows().size(), 2);
    QVERIFY(!rowOf(w, "bo@shop.ng"));

    // An account deleted elsewhere meanwhile: the refusal shows at the bottom of the window and
    // the list stays as it was.
    awaitTask(f.state.api()->deleteStaff(cy));
    // The window still lists Cy because the deletion above went past it. With Bo already gone, the
    // rows left are Ada and Cy, hence the count of two at the end.
    w.answer(clickDelete("cy@shop.ng"), "acceptButton");
    QTRY_VERIFY(w.screen->window()->findChild<QLabel*>("transientMessage"));
    QVERIFY(!w.screen->window()->findChild<QLabel*>("transientMessage")->text().isEmpty());
    QVERIFY(w.settled());
    QCOMPARE(w.screen->staffList()->rows().size(), 2);
}

// The eight texts are phone, address, salary, employment date, then the guarantor's name, phone,
// address and relationship. The test assigns them by position, so a new field must keep this order
// in step.
void StaffScreenTest::theHrBodySendsNullsForBlanks_data() {
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("body");
    QTest::newRow("nothing typed")
        << QStringList{"", "", "", "", "", "", "", ""}
        << R"({"phone":null,"address":null,"salary":null,"salaryFrequency":"MONTHLY",)"
           R"("employmentDate":null,"guarantorName":null,"guarantorPhone":null,)"
           R"("guarantorAddress":null,"guarantorRelationship":null})";
    // An unreadable salary is sent as null and not reported as an error. The date goes out as
    // midnight with milliseconds and no time zone: "2024-03-05" becomes "2024-03-05T00:00:00.000".
    QTest::newRow("texts trimmed, a salary that is not a number, a date")
        << QStringList{" 0803 ", "  ", "fifty", "2024-03-05", " Ngozi ", "", "Ikeja ", " Aunt"}
        << R"({"phone":"0803","address":null,"salary":null,"salaryFrequency":"MONTHLY",)"
           R"("employmentDate":"2024-03-05T00:00:00.000","guarantorName":"Ngozi",)"
           R"("guarantorPhone":null,"guarantorAddress":"Ikeja","guarantorRelationship":"Aunt"})";
    // Blanks around the number are accepted and the decimals are sent unrounded, unlike the whole
    // number that the dialog displays.
    QTest::newRow("a decimal salary")
        << QStringList{"", "", " 1250.75 ", "", "", "", "", ""}
        << R"({"phone":null,"address":null,"salary":1250.75,"salaryFrequency":"MONTHLY",)"
           R"("employmentDate":null,"guarantorName":null,"guarantorPhone":null,)"
           R"("guarantorAddress":null,"guarantorRelationship":null})";
}

void StaffScreenTest::theHrBodySendsNullsForBlanks() {
    QFETCH(QStringList, typed);
    QFETCH(QString, body);
    StaffProfileForm form;
    form.phone = typed[0];
    form.address = typed[1];
    form.salary = typed[2];
    // Without a typed date the field keeps its initial unset value, which the body turns into
    // null. The pay frequency isn't assigned at all, so MONTHLY is the default.
    if (!typed[3].isEmpty())
        form.employmentDate = QDate::fromString(typed[3], Qt::ISODate);
    form.guarantorName = typed[4];
    form.guarantorPhone = typed[5];
    form.guarantorAddress = typed[6];
    form.guarantorRelationship = typed[7];
    QCOMPARE(QString::fromStdString(form.saveBody().dump()), body);
}

// An empty body marks an amount that must be refused. Zero itself is refused, so the limit is
// strict.
void StaffScreenTest::anAmountMustBeAboveZero_data() {
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("body");
    QTest::newRow("zero") << "0"
                          << "";
    QTest::newRow("negative") << "-5"
                              << "";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("not a number") << "ten"
                                  << "";
    QTest::newRow("a decimal") << "12.50"
                               << R"({"userId":"u2","type":"LOAN","amount":12.5,"note":null})";
}

void StaffScreenTest::anAmountMustBeAboveZero() {
    QFETCH(QString, amount);
    QFETCH(QString, body);
    // The note consists of blanks only, and the accepted row expects it as null. The user id is
    // not part of the entry and is passed in when the body is built.
    const PaymentEntry entry{"LOAN", amount, "  "};
    QCOMPARE(entry.validationError().value_or(QString()),
             body.isEmpty() ? QString("Enter a valid amount.") : QString());
    if (!body.isEmpty())
        QCOMPARE(QString::fromStdString(entry.body("u2").dump()), body);
}

void StaffScreenTest::theBalanceBadgeSaysWhatIsOwed_data() {
    QTest::addColumn<double>("owed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<BadgeTone>("tone");
    QTest::newRow("owed") << 250.0 << "Owes GH₵250" << BadgeTone::warning;
    // The half is rounded up, from 12499.5 to 12500, and the thousands are not separated.
    QTest::newRow("rounded, no separators") << 12499.5 << "Owes GH₵12500" << BadgeTone::warning;
    QTest::newRow("nothing") << 0.0 << "No outstanding balance" << BadgeTone::success;
    // A negative balance means more was repaid than owed, and it reads the same as zero, without
    // giving the surplus.
    QTest::newRow("overpaid") << -40.0 << "No outstanding balance" << BadgeTone::success;
}

void StaffScreenTest::theBalanceBadgeSaysWhatIsOwed() {
    QFETCH(double, owed);
    QFETCH(QString, text);
    QFETCH(BadgeTone, tone);
    const BalanceBadge badge = balanceBadge(owed, "GH₵");
    QCOMPARE(badge.text, text);
    QCOMPARE(badge.tone, tone);
}

void StaffScreenTest::aMemberWithoutHrRecordStartsEmpty() {
    SellFixture f;
    const QString bo = addStaff(f, "Bo Ade", "bo@shop.ng", "FRONT_DESK");
    Window w(f.state);
    QTRY_VERIFY(rowOf(w, "bo@shop.ng"));
    StaffHrDialogContent* hr = openHrRecord(w, "bo@shop.ng");
    QVERIFY(hr);
    QCOMPARE(labelText(hr, "hrMemberName"), QString("Bo Ade"));
    // Only the end is compared, since the test does not fix the text in front of the e-mail.
    QVERIFY(labelText(hr, "hrMemberIdentity").endsWith(" · bo@shop.ng"));
    for (const char* input :
         {"hrPhoneInput", "hrAddressInput", "hrSalaryInput", "guarantorNameInput",
          "guarantorPhoneInput", "guarantorAddressInput", "relationshipInput"})
        QVERIFY2(hrPart<QLineEdit>(hr, input)->text().isEmpty(), input);
    QCOMPARE(hrPart<QPushButton>(hr, "employmentDateButton")->text(), QString("Not set"));
    QCOMPARE(hrPart<QComboBox>(hr, "hrFrequencyInput")->currentText(), QString("Monthly"));
    QCOMPARE(ledgerOf(hr), QStringList({"No outstanding balance"}));
    QCOMPARE(labelText(hr, "noPaymentsLabel"), QString("No payment history yet."));

    auto* save = hrPart<QPushButton>(hr, "saveHrButton");
    // Saving the untouched form must store nulls and not empty strings, which is read back from
    // the service below.
    w.click(save);
    QCOMPARE(save->text(), QString("Saving…"));
    QTRY_VERIFY(!hr->session().isSaving());
    QCOMPARE(save->text(), QString("Save HR record"));
    QVERIFY(!hr->session().error());
    QTRY_COMPARE(labelText(hr->window(), "transientMessage"), QString("HR record saved."));
    const Json stored = awaitTask(f.state.api()->getStaffProfile(bo)).at("profile");
    for (const char* key : {"phone", "address", "salary", "employmentDate", "guarantorName",
                            "guarantorPhone", "guarantorAddress", "guarantorRelationship"})
        QVERIFY2(stored.at(key).is_null(), key);
    QCOMPARE(stored.at("salaryFrequency"), Json("MONTHLY"));
}

void StaffScreenTest::aStoredRecordLoadsRoundedAndSavesEdits() {
    SellFixture f;
    const QString bo = addStaff(f, "Bo Ade", "bo@shop.ng", "FRONT_DESK");
    // The stored salary has a fraction so that rounding on load becomes visible: 50000.6 appears
    // as 50001. The null fields stand for a record filled in only partly.
    awaitTask(f.state.api()->updateStaffProfile(bo, {{"phone", "0803 555 0101"},
                                                     {"address", nullptr},
                                                     {"salary", 50000.6},
                                                     {"salaryFrequency", "WEEKLY"},
                                                     {"employmentDate", "2024-03-05T00:00:00.000"},
                                                     {"guarantorName", "Ngozi Ade"},
                                                     {"guarantorPhone", nullptr},
                                                     {"guarantorAddress", nullptr},
                                                     {"guarantorRelationship", "Aunt"}}));
    Window w(f.state);
    QTRY_VERIFY(rowOf(w, "bo@shop.ng"));
    StaffHrDialogContent* hr = openHrRecord(w, "bo@shop.ng");
    QVERIFY(hr);
    QCOMPARE(hrPart<QLineEdit>(hr, "hrPhoneInput")->text(), QString("0803 555 0101"));
    QCOMPARE(hrPart<QLineEdit>(hr, "hrSalaryInput")->text(), QString("50001"));
    QCOMPARE(hrPart<QComboBox>(hr, "hrFrequencyInput")->currentText(), QString("Weekly"));
    QCOMPARE(hrPart<QLineEdit>(hr, "relationshipInput")->text(), QString("Aunt"));
    auto* date = hrPart<QPushButton>(hr, "employmentDateButton");
    QCOMPARE(date->text(), QString("Mar 5, 2024"));

    // The picker opens on the stored day; the day picked replaces it.
    w.click(date);
    QDialog* picker = nullptr;
    // The assignment inside the condition is repeated at each poll, so picker holds the visible
    // dialog once the wait succeeds.
    QTRY_VERIFY((picker = hr->findChild<QDialog*>("datePicker")) && picker->isVisible());
    auto* calendar = picker->findChild<QCalendarWidget*>();
    QCOMPARE(calendar->selectedDate(), QDate(2024, 3, 5));
    calendar->setSelectedDate(QDate(2021, 7, 9));
    w.click(picker->findChild<QPushButton*>("pickDateButton"));
    QTRY_COMPARE(date->text(), QString("Jul 9, 2021"));

    // This replaces the loaded "50001". The text is not a number, so the save goes through and
    // overwrites the stored salary with null, just as the blank guarantor name below clears "Ngozi
    // Ade".
    w.type(hrPart<QLineEdit>(hr, "hrSalaryInput"), "fifty thousand");
    w.type(hrPart<QLineEdit>(hr, "guarantorNameInput"), "  ");
    w.click(hrPart<QPushButton>(hr, "saveHrButton"));
    QTRY_VERIFY(!hr->session().isSaving());
    QVERIFY(!hr->session().error());
    const Json stored = awaitTask(f.state.api()->getStaffProfile(bo)).at("profile");
    QVERIFY(stored.at("salary").is_null());
    QVERIFY(stored.at("guarantorName").is_null());
    QCOMPARE(stored.at("salaryFrequency"), Json("WEEKLY"));
    // Only the day is compared, which leaves the time part of the stored value open.
    QVERIFY(QString::fromStdString(stored.at("employmentDate").get<std::string>())
                .startsWith("2021-07-09"));
    // The inputs stay as typed after a save.
    QCOMPARE(hrPart<QLineEdit>(hr, "hrSalaryInput")->text(), QString("fifty thousand"));
}

void StaffScreenTest::paymentsMoveTheBalance() {
    SellFixture f;
    addStaff(f, "Bo Ade", "bo@shop.ng", "FRONT_DESK");
    Window w(f.state);
    QTRY_VERIFY(rowOf(w, "bo@shop.ng"));
    StaffHrDialogContent* hr = openHrRecord(w, "bo@shop.ng");
    QVERIFY(hr);
    auto* amount = hrPart<QLineEdit>(hr, "amountInput");
    auto* note = hrPart<QLineEdit>(hr, "noteInput");
    auto* record = hrPart<QPushButton>(hr, "recordPaymentButton");

    w.type(amount, "0");
    w.click(record);
    // As with the account form, a refused amount must not start a request, and the check follows
    // the click without a wait.
    QVERIFY(!w.sending());
    QCOMPARE(hrPart<ErrorBanner>(hr, "hrError")->message(), QString("Enter a valid amount."));

    // A typed but unsaved phone goes back to the stored one with the reload.
    w.type(hrPart<QLineEdit>(hr, "hrPhoneInput"), "0803 000 0000");
    // One step down from the initial entry type selects the loan. The check on the session's form
    // makes sure that the key press reached the data and not only the box.
    QTest::keyClick(hrPart<QComboBox>(hr, "entryTypeInput"), Qt::Key_Down);
    QCOMPARE(hr->session().entry().form()->type, QString("LOAN"));
    w.type(amount, "12.50");
    w.type(note, " first loan ");
    w.click(record);
    // The button stays enabled after the click, unlike the one that creates accounts.
    QVERIFY(record->isEnabled());
    QTRY_COMPARE(hr->session().payments().size(), 1);
    QVERIFY(!hr->session().error());
    // Both the balance and the entry are shown rounded, 12.50 as ₦13, while the session keeps the
    // exact value. The note has lost its outer blanks.
    QCOMPARE(ledgerOf(hr), QStringList({"Owes ₦13", "Loan | first loan | ₦13"}));
    QCOMPARE(hrPart<AppBadge>(hr, "balanceBadge")->tone(), BadgeTone::warning);
    QVERIFY(amount->text().isEmpty());
    QVERIFY(note->text().isEmpty());
    QCOMPARE(hrPart<QComboBox>(hr, "entryTypeInput")->currentText(), QString("Loan"));
    // Bo has no stored phone, so the reload that follows a payment leaves the input empty.
    QVERIFY(hrPart<QLineEdit>(hr, "hrPhoneInput")->text().isEmpty());

    // End jumps to the last entry type, which is the repayment.
    QTest::keyClick(hrPart<QComboBox>(hr, "entryTypeInput"), Qt::Key_End);
    w.type(amount, "20");
    w.click(record);
    QTRY_COMPARE(hr->session().payments().size(), 2);
    // The exact 12.5 less 20 gives -7.5. Working from the rounded ₦13 would give -7.
    QCOMPARE(hr->session().balanceOwed(), -7.5);
    QCOMPARE(ledgerOf(hr).first(), QString("No outstanding balance"));
    // Looked up anywhere in the ledger, so the order of the two payments is not fixed here.
    QVERIFY(ledgerOf(hr).contains("Repayment |  | ₦20"));
    QCOMPARE(hrPart<AppBadge>(hr, "balanceBadge")->tone(), BadgeTone::success);
}

void StaffScreenTest::theIdCardIsSavedWhereChosen() {
    SellFixture f;
    const QString bo = addStaff(f, "Bo Ade", "bo@shop.ng", "FRONT_DESK");
    TempDir dir;
    const QString path = QString::fromStdString((dir / "bo.pdf").string());
    Window w(f.state);
    QTRY_VERIFY(rowOf(w, "bo@shop.ng"));
    StaffHrDialogContent* hr = openHrRecord(w, "bo@shop.ng");
    QVERIFY(hr);
    auto* download = hrPart<QPushButton>(hr, "downloadIdCardButton");
    const QString code = w.screen->session().records().at(1).staffCode;

    w.click(download);
    QCOMPARE(hr->status().value_or(""), QString("Generating…"));
    QFileDialog* dialog = awaitSaveDialog(hr);
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QString("Save ID card"));
    // Only the file name is compared, because the folder in which the dialog opens is not fixed by
    // the test.
    QCOMPARE(QFileInfo(dialog->selectedFiles().value(0)).fileName(), "id-card-" + code + ".pdf");
    dialog->reject();
    // Cancelling is not an error: the status is cleared and its label hidden, so the next download
    // starts afresh.
    QTRY_VERIFY(!hr->status());
    QVERIFY(!hr->findChild<QLabel*>("idCardStatus")->isVisible());

    w.click(download);
    dialog = awaitSaveDialog(hr);
    QVERIFY(dialog);
    // This is the name field inside Qt's own file dialog, so it exists only when the dialog is not
    // the platform's native one.
    dialog->findChild<QLineEdit*>("fileNameEdit")->setText(path);
    // QFileDialog overrides accept() as a protected member, while QDialog declares it public. The
    // cast makes the call possible, and since the function is virtual, the file dialog's own
    // version still runs.
    static_cast<QDialog*>(dialog)->accept();
    QTRY_COMPARE(hr->status().value_or(""), "Saved to " + path);
    QCOMPARE(labelText(hr, "idCardStatus"), "Saved to " + path);
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // Checks only the opening marker of a PDF, which is enough to tell a real document from an
    // empty file or an error text.
    QVERIFY(saved.readAll().startsWith("%PDF"));

    // The account went meanwhile: the refusal shows in the status line.
    awaitTask(f.state.api()->deleteStaff(bo));
    w.click(download);
    QTRY_COMPARE(hr->status().value_or(""),
                 QString("Could not generate: Could not generate the ID card."));
    // The button must be usable again after a failure, so the user can retry.
    QVERIFY(download->isEnabled());
}

void StaffScreenTest::theHrDialogClosesOnEscapeAndOutsideClicks() {
    SellFixture f;
    Window w(f.state);
    QTRY_VERIFY(rowOf(w, "ada@example.com"));
    // Searched anew at each call, since the dialog may have been deleted meanwhile. Either hidden
    // or deleted counts as closed below.
    const auto dialog = [&w] { return w.screen->findChild<QDialog*>("staffHrDialog"); };
    const auto closed = [&dialog] { return !dialog() || !dialog()->isVisible(); };

    StaffHrDialogContent* hr = openHrRecord(w, "ada@example.com");
    QVERIFY(hr);
    QVERIFY(dialog()->width() <= 640 && dialog()->height() <= 720);
    QTest::keyClick(dialog(), Qt::Key_Escape);
    QTRY_VERIFY(closed());

    // A click on the window behind closes the dialog and does nothing else there.
    QTRY_VERIFY(!dialog());
    QVERIFY(openHrRecord(w, "ada@example.com"));
    auto* newAccount = w.screen->findChild<QPushButton*>("newStaffButton");
    // The first click on "new account" is used up by closing the dialog, so the form stays shut.
    // The same click repeated then opens it, which proves that the button itself works.
    w.click(newAccount);
    QTRY_VERIFY(closed());
    QVERIFY(!w.screen->session().form().isOpen());
    w.click(newAccount);
    QVERIFY(w.screen->session().form().isOpen());

    QTRY_VERIFY(!dialog());
    hr = openHrRecord(w, "ada@example.com");
    QVERIFY(hr);
    QTest::mouseClick(hr->findChild<QToolButton*>("closeHrButton"), Qt::LeftButton);
    QTRY_VERIFY(closed());
}

// Generates main() with an application object and runs the class. The moc output is included below
// because a Q_OBJECT class defined in a .cpp file needs its generated code in the same translation
// unit.
QTEST_MAIN(StaffScreenTest)
#include "test_staff_screen.moc"
