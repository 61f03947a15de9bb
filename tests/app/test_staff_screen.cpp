#include "components/app_badge.h"
#include "components/error_banner.h"
#include "models/staff_form.h"
#include "models/staff_member.h"
#include "screens/staff/staff_form_card.h"
#include "screens/staff/staff_list.h"
#include "screens/staff/staff_row.h"
#include "screens/staff_screen.h"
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

using Window = ShownScreen<StaffScreen>;

const QString incomplete =
    QStringLiteral("Name, email, and a password of at least 6 characters are required.");

QString labelText(const QWidget* parent, const char* name) {
    const auto* label = parent->findChild<QLabel*>(name);
    return label ? label->text() : QStringLiteral("<none>");
}

/// What a row shows: "name | email | role | status | buttons".
QString rowLine(const QWidget* row) {
    QStringList buttons;
    for (const char* name : {"hrRecordButton", "toggleActiveButton", "deleteStaffButton"})
        if (const auto* button = row->findChild<QPushButton*>(name))
            buttons << button->text();
    return QStringList{labelText(row, "staffName"), labelText(row, "staffEmail"),
                       labelText(row, "staffRole"), labelText(row, "staffStatus"),
                       buttons.join(", ")}
        .join(" | ");
}

StaffRow* rowOf(const Window& w, const QString& email) {
    for (StaffRow* row : w.screen->staffList()->rows())
        if (labelText(row, "staffEmail") == email)
            return row;
    return nullptr;
}

template <typename W> W* formPart(const Window& w, const char* name) {
    return w.screen->formCard()->findChild<W*>(name);
}

/// Opens the card with the header's button and types into each input given.
void fillForm(const Window& w, const QString& name, const QString& email, const QString& password) {
    w.click(w.screen->findChild<QPushButton*>("newStaffButton"));
    w.type(formPart<QLineEdit>(w, "staffNameInput"), name);
    w.type(formPart<QLineEdit>(w, "staffEmailInput"), email);
    w.type(formPart<QLineEdit>(w, "staffPasswordInput"), password);
}

/// Gives the new account's id.
QString addStaff(SellFixture& f, const char* name, const char* email, const char* role) {
    awaitTask(f.state.api()->createStaff(
        {{"name", name}, {"email", email}, {"password", "secret-pass"}, {"role", role}}));
    const Json answer = awaitTask(f.state.api()->listStaff());
    for (const Json& member : answer.at("staff"))
        if (member.at("email") == email)
            return QString::fromStdString(member.at("id").get<std::string>());
    return {};
}

} // namespace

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
    QTest::newRow("own row of an admin")
        << "u1"
        << "ADMIN" << true << "Bo Ade (you) | bo@shop.ng | Admin | Active | HR record";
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
    const StaffMember member{id, "ST-0002", "Bo Ade", "bo@shop.ng", role, active};
    const StaffRow row(member, "u1");
    QCOMPARE(rowLine(&row), expected);
    QCOMPARE(row.findChild<AppBadge*>("staffRole")->tone(), BadgeTone::accent);
    QCOMPARE(row.findChild<AppBadge*>("staffStatus")->tone(),
             active ? BadgeTone::success : BadgeTone::neutral);
}

void StaffScreenTest::theFormIsCheckedBeforeSending_data() {
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("body");
    QTest::newRow("trimmed name and e-mail, password as typed")
        << QStringList{"  Bo Ade ", " bo@shop.ng ", " pass word "}
        << R"({"name":"Bo Ade","email":"bo@shop.ng","password":" pass word ","role":"FRONT_DESK"})";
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
    const StaffForm form{typed[0], typed[1], typed[2]};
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
    QVERIFY(!w.sending());
    QVERIFY(!w.screen->isCreating());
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
    QTest::keyClick(role, Qt::Key_Up);
    QTest::keyClick(role, Qt::Key_Up);
    QCOMPARE(w.screen->form().role, QString("SUPERVISOR"));
    auto* create = formPart<QPushButton>(w, "createStaffButton");
    w.click(create);
    QCOMPARE(create->text(), QString("Creating…"));
    QVERIFY(!create->isEnabled());
    QTRY_COMPARE(w.screen->staffList()->rows().size(), 2);
    QTRY_VERIFY(!w.screen->isCreating());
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

    fillForm(w, "Someone Else", "ada@example.com", "secret-pass");
    w.click(formPart<QPushButton>(w, "createStaffButton"));
    QTRY_VERIFY(!w.screen->isCreating());
    const QString shown = formPart<ErrorBanner>(w, "staffFormError")->message();
    QVERIFY2(!shown.isEmpty(), "the service's refusal is shown");
    QCOMPARE(w.screen->formError().value_or(QString()), shown);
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
    QVERIFY(!w.screen->staff().at(1).active);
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

    const auto clickDelete = [&w](const QString& email) {
        w.click(rowOf(w, email)->findChild<QPushButton*>("deleteStaffButton"));
        return w.awaitConfirmation();
    };
    QDialog* asked = clickDelete("bo@shop.ng");
    QVERIFY(asked);
    QCOMPARE(labelText(asked, "confirmTitle"), QString("Delete Bo Ade's account?"));
    QCOMPARE(labelText(asked, "confirmText"), QString("Their activity history is kept for audit."));
    w.answer(asked, "declineButton");
    QTRY_VERIFY(!w.confirmation());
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
    w.answer(clickDelete("cy@shop.ng"), "acceptButton");
    QTRY_VERIFY(w.screen->window()->findChild<QLabel*>("transientMessage"));
    QVERIFY(!w.screen->window()->findChild<QLabel*>("transientMessage")->text().isEmpty());
    QVERIFY(w.settled());
    QCOMPARE(w.screen->staffList()->rows().size(), 2);
}

QTEST_MAIN(StaffScreenTest)
#include "test_staff_screen.moc"
