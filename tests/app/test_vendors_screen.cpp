/*
 * Checks vendor handling at three levels: the form and contact-line functions alone, the screen
 * driven by clicks and typing, and a session with no screen. The cases that need the service build
 * a SellFixture first and give its state to the Window or the session, so the SQL counts read the
 * same store that the clicks change. Requests are asynchronous: an action starts one, the
 * in-progress state is checked at once, and a QTRY wait then lets the answer arrive before the
 * list is compared. Widgets are found by object name, so renaming one in the screen breaks these
 * cases.
 */
#include "components/error_banner.h"
#include "models/vendor.h"
#include "models/vendor_form.h"
#include "screens/vendors/vendor_form_card.h"
#include "screens/vendors/vendor_list.h"
#include "screens/vendors/vendor_row.h"
#include "screens/vendors/vendors_screen.h"
#include "sell_fixture.h"
#include "sessions/vendors_session.h"
#include "shown_screen.h"

#include <QLabel>
#include <QLineEdit>
#include <QNetworkReply>
#include <QPushButton>
#include <QtTest>

using namespace brisklane;
using namespace brisklane::testing;

namespace {

using Window = ShownScreen<VendorsScreen>;

const QString nameRequired = QStringLiteral("Vendor name is required.");

QString message(const std::optional<QString>& text) {
    return text.value_or(QStringLiteral("<none>"));
}

// Fetches the card anew on each call, because cancelling or saving takes it away. A form must be
// open when this is called.
template <typename W> W* formPart(const Window& w, const char* name) {
    return w.screen->formCard()->findChild<W*>(name);
}

// Matches the whole text of the name label, and the first match wins. Null means no such row,
// which the removal case uses as proof that a vendor is gone; callers that read the row must first
// wait until it is listed.
VendorRow* rowNamed(const Window& w, const QString& name) {
    for (VendorRow* row : w.screen->vendorList()->rows())
        if (row->findChild<QLabel*>("vendorName")->text() == name)
            return row;
    return nullptr;
}

/// The detail lines a row shows under the name, top to bottom.
QStringList detailsOf(VendorRow* row) {
    // A label the row does not have is skipped, not added as an empty string, so a vendor with
    // only a phone gives a list of one and a vendor with only a name gives an empty list.
    QStringList shown;
    for (const char* name : {"vendorContactName", "vendorContactLine", "vendorAddress"})
        if (auto* label = row->findChild<QLabel*>(name))
            shown << label->text();
    return shown;
}

/// Opens a fresh form with the header's button and fills it as a user types.
void fillForm(const Window& w, const QStringList& texts) {
    // This click must come first, since the inputs looked up below belong to the card it opens.
    w.click(w.screen->findChild<QPushButton*>("addVendorButton"));
    const char* inputs[] = {"vendorNameInput", "vendorContactInput", "vendorPhoneInput",
                            "vendorEmailInput", "vendorAddressInput"};
    // The list may be shorter than the inputs: {"Kano Grains"} types a name and leaves the other
    // four untouched. It must not hold more than five texts.
    for (qsizetype i = 0; i < texts.size(); ++i)
        w.type(formPart<QLineEdit>(w, inputs[i]), texts[i]);
}

// Goes through the API client instead of the screen and waits for the task, so the vendor is
// stored before the next step of a test.
void addVendor(SellFixture& f, const char* name) {
    awaitTask(f.state.api()->createVendor({{"name", name}}));
}

} // namespace

// Qt Test runs each private slot as a case, except that a slot ending in _data supplies the rows
// for its namesake; the two must be renamed together.
class VendorsScreenTest : public QObject {
    Q_OBJECT

private slots:
    void theSaveBodyKeepsWhatWasTyped_data();
    void theSaveBodyKeepsWhatWasTyped();
    void theContactLineShowsWhatThereIs_data();
    void theContactLineShowsWhatThereIs();
    void aNameOfBlanksIsRefusedBeforeSending();
    void savedVendorsAreListed();
    void removingAsksFirst();
    void theSessionKeepsTheListWithoutAScreen();
};

void VendorsScreenTest::theSaveBodyKeepsWhatWasTyped_data() {
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("expected");
    // Inputs left empty keep their keys in the body and go out as null.
    QTest::newRow("name only, trimmed")
        << QStringList{"  Fresh Farms ", "", "", "", ""}
        << R"({"name":"Fresh Farms","contactName":null,"phone":null,"email":null,"address":null})";
    // Only the name is trimmed, and only an empty text counts as absent: the single blank typed as
    // a phone is sent as it is.
    QTest::newRow("the rest as typed")
        << QStringList{"Fresh Farms", " Ada ", " ", "ada@farm.ng ", "2 Oba Rd"}
        << R"({"name":"Fresh Farms","contactName":" Ada ","phone":" ","email":"ada@farm.ng ",)"
           R"("address":"2 Oba Rd"})";
}

void VendorsScreenTest::theSaveBodyKeepsWhatWasTyped() {
    QFETCH(QStringList, typed);
    QFETCH(QString, expected);
    const VendorForm form{typed[0], typed[1], typed[2], typed[3], typed[4]};
    QVERIFY(!form.validationError());
    // Comparing the dumped text also fixes the order of the keys, which comparing parsed JSON
    // objects might not.
    QCOMPARE(QString::fromStdString(form.createBody().dump()), expected);
}

void VendorsScreenTest::theContactLineShowsWhatThereIs_data() {
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("expected");
    // The dot stands only between two present parts. With one part the line is that part alone,
    // and with neither the function gives no value at all.
    QTest::newRow("both") << "0803 555 0101"
                          << "ada@farm.ng"
                          << "0803 555 0101 · ada@farm.ng";
    QTest::newRow("phone only") << "0803 555 0101"
                                << ""
                                << "0803 555 0101";
    QTest::newRow("e-mail only") << ""
                                 << "ada@farm.ng"
                                 << "ada@farm.ng";
    QTest::newRow("neither") << ""
                             << ""
                             << "<none>";
}

void VendorsScreenTest::theContactLineShowsWhatThereIs() {
    QFETCH(QString, phone);
    QFETCH(QString, email);
    QFETCH(QString, expected);
    // The table's cells are plain strings, so an empty cell is turned into an absent value here;
    // an empty phone that is present is not what these rows test.
    const auto orNone = [](const QString& text) {
        return text.isEmpty() ? std::nullopt : std::optional(text);
    };
    Vendor vendor;
    vendor.name = "Fresh Farms";
    vendor.phone = orNone(phone);
    vendor.email = orNone(email);
    QCOMPARE(message(vendorContactLine(vendor)), expected);
}

void VendorsScreenTest::aNameOfBlanksIsRefusedBeforeSending() {
    SellFixture f;
    Window w(f.state);
    QVERIFY(w.settled());
    QVERIFY(w.screen->findChild<QLabel*>("noVendorsLabel")->isVisible());

    // Three blanks trim to an empty name. The contact is filled in so that its survival after the
    // refusal can be checked.
    fillForm(w, {"   ", "Ada"});
    w.click(formPart<QPushButton>(w, "saveVendorButton"));
    // Checked right after the click without waiting, because the refusal comes from the form
    // itself, before a request exists.
    QVERIFY(!w.sending());
    QCOMPARE(message(w.screen->session().form().error()), nameRequired);
    QCOMPARE(formPart<ErrorBanner>(w, "vendorFormError")->message(), nameRequired);
    QVERIFY(!w.screen->session().form().isSaving());
    QCOMPARE(formPart<QLineEdit>(w, "vendorContactInput")->text(), QString("Ada"));

    // Cancel and a fresh form keep the last error until the next save.
    w.click(formPart<QPushButton>(w, "cancelVendorButton"));
    QVERIFY(!w.screen->formCard());
    w.click(w.screen->findChild<QPushButton*>("addVendorButton"));
    QVERIFY(formPart<QLineEdit>(w, "vendorContactInput")->text().isEmpty());
    QCOMPARE(formPart<ErrorBanner>(w, "vendorFormError")->message(), nameRequired);
    // Asks the database directly, so the proof does not rest on what the screen lists.
    QCOMPARE(f.scalar("SELECT COUNT(*) FROM vendors"), std::string("0"));
}

void VendorsScreenTest::savedVendorsAreListed() {
    SellFixture f;
    Window w(f.state);
    QVERIFY(w.settled());

    fillForm(w, {"  Fresh Farms ", "Ada Obi", "0803 555 0101", "ada@farm.ng", "2 Oba Rd, Ikeja"});
    // The button is kept so it can be read while the save runs. It belongs to the card, which
    // closes on success, so it is not used after the waits below.
    auto* save = formPart<QPushButton>(w, "saveVendorButton");
    w.click(save);
    // These three checks stand before any wait, since waiting would let the reply arrive and end
    // the saving state.
    QVERIFY(w.screen->session().form().isSaving());
    QCOMPARE(save->text(), QString("Saving…"));
    QVERIFY(!save->isEnabled());
    // The row and the saving flag are waited for separately, so the test does not depend on which
    // of them changes first.
    QTRY_COMPARE(w.screen->vendorList()->rows().size(), 1);
    QTRY_VERIFY(!w.screen->session().form().isSaving());
    QVERIFY(!w.screen->session().form().form());
    QVERIFY(!w.screen->formCard());
    QVERIFY(!w.screen->findChild<QLabel*>("noVendorsLabel")->isVisible());
    QCOMPARE(detailsOf(rowNamed(w, "Fresh Farms")),
             QStringList({"Ada Obi", "0803 555 0101 · ada@farm.ng", "2 Oba Rd, Ikeja"}));

    fillForm(w, {"Lagos Bottlers", "", "01 234 5678"});
    w.click(formPart<QPushButton>(w, "saveVendorButton"));
    QTRY_COMPARE(w.screen->vendorList()->rows().size(), 2);
    QCOMPARE(detailsOf(rowNamed(w, "Lagos Bottlers")), QStringList({"01 234 5678"}));

    fillForm(w, {"Kano Grains"});
    w.click(formPart<QPushButton>(w, "saveVendorButton"));
    QTRY_COMPARE(w.screen->vendorList()->rows().size(), 3);
    QCOMPARE(detailsOf(rowNamed(w, "Kano Grains")), QStringList());
    // Inputs nobody touched must be stored as NULL, not as empty strings.
    QCOMPARE(f.scalar("SELECT COUNT(*) FROM vendors WHERE name = 'Kano Grains' AND contact_name "
                      "IS NULL AND phone IS NULL AND email IS NULL AND address IS NULL"),
             std::string("1"));

    // A refusal of the service is shown in the form, which stays open as typed.
    f.signInAs("DATA_ENTRY");
    fillForm(w, {"Abuja Foods"});
    w.click(formPart<QPushButton>(w, "saveVendorButton"));
    QTRY_VERIFY(!w.screen->session().form().isSaving());
    const QString refusal = QStringLiteral("You don't have permission to do that.");
    QCOMPARE(message(w.screen->session().form().error()), refusal);
    QCOMPARE(formPart<ErrorBanner>(w, "vendorFormError")->message(), refusal);
    QCOMPARE(formPart<QLineEdit>(w, "vendorNameInput")->text(), QString("Abuja Foods"));
    QCOMPARE(w.screen->vendorList()->rows().size(), 3);
}

void VendorsScreenTest::removingAsksFirst() {
    SellFixture f;
    addVendor(f, "Fresh Farms");
    addVendor(f, "Lagos Bottlers");
    Window w(f.state);
    // Both vendors were stored before the window was made, so these rows show that the screen
    // loads the list by itself.
    QTRY_COMPARE(w.screen->vendorList()->rows().size(), 2);

    const auto clickRemove = [&w](const QString& name) {
        w.click(rowNamed(w, name)->findChild<QPushButton*>("removeVendorButton"));
        return w.awaitConfirmation();
    };
    QDialog* asked = clickRemove("Fresh Farms");
    QVERIFY(asked);
    QCOMPARE(asked->findChild<QLabel*>("confirmTitle")->text(), QString("Remove vendor?"));
    QCOMPARE(asked->findChild<QLabel*>("confirmText")->text(),
             QString("Remove \"Fresh Farms\"? Products linked to it will become unassigned."));
    w.answer(asked, "declineButton");
    QTRY_VERIFY(!w.confirmation());
    // Gives a removal sent by mistake time to finish; without this the count could read 2 merely
    // because it was taken too early.
    QVERIFY(w.settled());
    QCOMPARE(f.scalar("SELECT COUNT(*) FROM vendors"), std::string("2"));

    QDialog* confirmed = clickRemove("Fresh Farms");
    QVERIFY(confirmed);
    w.answer(confirmed, "acceptButton");
    QTRY_COMPARE(w.screen->vendorList()->rows().size(), 1);
    QVERIFY(!rowNamed(w, "Fresh Farms"));
    QVERIFY(rowNamed(w, "Lagos Bottlers"));
    QCOMPARE(f.scalar("SELECT COUNT(*) FROM vendors"), std::string("1"));
}

// Saving loads the list again; a change the service refuses leaves the list as it was.
void VendorsScreenTest::theSessionKeepsTheListWithoutAScreen() {
    SellFixture f;
    addVendor(f, "Fresh Farms");
    VendorsSession session(f.state);
    // There is no window to ask here, so this waits up to ten seconds until the API client has no
    // network reply left among its children.
    const auto settled = [&f] {
        return QTest::qWaitFor(
            [&f] { return f.state.api()->findChildren<QNetworkReply*>().isEmpty(); }, 10000);
    };
    session.refresh();
    QVERIFY(session.isLoading());
    QTRY_COMPARE(session.records().size(), 1);
    QVERIFY(!session.isLoading());

    VendorForm form;
    form.name = "Lagos Bottlers";
    // save() takes no argument and sends the form opened here, so opening must come before it.
    session.form().open(form);
    session.save();
    QVERIFY(session.form().isSaving());
    QTRY_COMPARE(session.records().size(), 2);
    QVERIFY(!session.form().isOpen());

    f.signInAs("DATA_ENTRY");
    session.remove(session.records().front());
    // A refused removal changes nothing that could be waited for, so the test waits for the
    // network to fall idle and then checks that both vendors remain.
    QVERIFY(settled());
    QCOMPARE(session.records().size(), 2);
    QCOMPARE(f.scalar("SELECT COUNT(*) FROM vendors"), std::string("2"));
}

// The moc include that follows is needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(VendorsScreenTest)
#include "test_vendors_screen.moc"
