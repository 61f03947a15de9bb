/*
 * Tests the branding and settings screen of a Qt till program, from single functions that build
 * texts up to the whole application window. Most tests build a fixture, open the screen on its
 * state, work the widgets by object name, and then ask the service again to see what was really
 * stored. Requests are answered through the event loop, so busy states are checked right after a
 * click, and results after a QTRY wait. Objects are declared in the order they depend on each
 * other, with servers and folders before the fixture, and the fixture before the window, because
 * they are destroyed in reverse.
 */
#include "api/json.h"
#include "components/app_check_box.h"
#include "components/list_card.h"
#include "models/settings_form.h"
#include "root/brisklane_app.h"
#include "screens/branding/backup_file.h"
#include "screens/branding/branding_screen.h"
#include "screens/branding/business_card.h"
#include "screens/branding/last_synced_text.h"
#include "screens/discounts/discounts_screen.h"
#include "screens/shell/app_shell.h"
#include "sell_fixture.h"
#include "sessions/backup_session.h"
#include "sessions/categories_session.h"
#include "sessions/cloud_sync_session.h"
#include "sessions/settings_session.h"
#include "shown_screen.h"
#include "support/temp_dir.h"
#include "theme/app_theme.h"

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>
#include <chrono>
#include <ctime>
#include <sqlite3.h>

// Test data columns travel through QVariant, which needs these two types to be known as metatypes.
// The optional carries the stored sync moment, the std::string a raw JSON answer.
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(std::string)

using namespace brisklane;
using namespace brisklane::testing;

namespace {

using Window = ShownScreen<BrandingScreen>;

// Searches the whole tree below the parent by object name and class, and gives null when nothing
// matches. Hidden widgets are found too, so a null result means that the widget was not built, not
// merely that it is out of sight.
template <typename W> W* part(const QWidget* parent, const char* name) {
    return parent->findChild<W*>(name);
}

QString labelText(const QWidget* parent, const char* name) {
    const auto* label = part<QLabel>(parent, name);
    return label ? label->text() : QStringLiteral("<none>");
}

/// Replaces the input's text key by key, as a user does; keys beyond Latin-1 (€, ₵) too.
void typeText(QLineEdit* input, const QString& text) {
    // With the old text selected, one Backspace empties the field. Typing an empty string
    // therefore leaves the input blank.
    input->selectAll();
    QTest::keyClick(input, Qt::Key_Backspace);
    for (const QChar c : text) {
        // The line edit inserts the text carried by the event, so the key code may stay unknown.
        // The loop goes by UTF-16 units: "GH₵" makes three events, while a character that needs a
        // surrogate pair would arrive in two halves.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(input, &press);
    }
}

/// Picks the entry shown as `label`, as a user does.
void pick(QComboBox* box, const QString& label) {
    const int index = box->findText(label);
    // On failure this returns from the helper alone. The failure is recorded, but the calling test
    // goes on with the old choice still in place.
    QVERIFY2(index >= 0, qPrintable(label));
    box->setCurrentIndex(index);
    // Setting the index in code does not emit activated, which Qt keeps for a choice by the user,
    // so it is emitted by hand. It also goes out when the entry was already the current one.
    emit box->activated(index);
}

/// The state object of one card, found below the screen.
template <typename Session> Session* session(const Window& w) {
    // The lookup goes by type alone, so it relies on the screen holding one such object. Callers
    // use the result without a null check.
    return w.screen->findChild<Session*>();
}

/// Signs the state in as a new account of `role`, which the owner adds through the staff route.
void signInAsNew(SellFixture& f, const char* role) {
    // The order matters: the account has to be added while the owner is still signed in, and the
    // login then replaces the owner in the same state. The email is fixed, so a second call on one
    // fixture would try to add the same account again.
    awaitTask(f.state.api()->createStaff({{"name", "Bola Ade"},
                                          {"email", "bola@example.com"},
                                          {"password", "secret-pass"},
                                          {"role", role}}));
    awaitTask(f.state.login("bola@example.com", "secret-pass"));
}

/// The settings the service keeps now.
Json stored(AppState& state) {
    // Makes a new request instead of reading AppState::settings(), so a test sees what was saved
    // and not what the till remembers.
    return awaitTask(state.api()->getSettings())["settings"];
}

// Gives the value as JSON text, which lets one helper serve all kinds of settings. Strings keep
// their quotes ("\"KSh\""), doubles keep a decimal part ("15.0"), and null reads "<null>", which
// differs from the string "null".
QString storedText(AppState& state, const char* key) {
    const Json value = stored(state)[key];
    return value.is_null() ? QStringLiteral("<null>") : QString::fromStdString(value.dump());
}

/// The dialog named `name` that shows now, or null (an answered one may wait to be deleted).
template <typename D = QDialog> D* shownDialog(const QWidget* screen, const char* name) {
    for (D* dialog : screen->findChildren<D*>(name))
        if (dialog->isVisible())
            return dialog;
    return nullptr;
}

/// The dialog named `name` once it shows; null when none comes.
template <typename D = QDialog> D* awaitDialog(const QWidget* screen, const char* name) {
    const auto shown = [screen, name] { return shownDialog<D>(screen, name); };
    // The wait runs the event loop for up to 5000 ms, so pending answers can arrive and open the
    // dialog. The lookup is made once more at the end, as the wait itself reports just true or
    // false.
    return QTest::qWaitFor([&shown] { return shown() != nullptr; }, 5000) ? shown() : nullptr;
}

/// Picks `path` in the open-file or save-file dialog.
void choose(QFileDialog* dialog, const QString& path) {
    // "fileNameEdit" is the name field inside Qt's own widget dialog, so this branch depends on
    // the dialog not being the platform's native one.
    if (dialog->acceptMode() == QFileDialog::AcceptSave)
        // In place of the proposed name, as a user types another.
        dialog->findChild<QLineEdit*>("fileNameEdit")->setText(path);
    else
        dialog->selectFile(path);
    // Accepting through QDialog's public slot runs the file dialog's own accept.
    static_cast<QDialog*>(dialog)->accept();
}

// Stops the whole run when the file cannot be written, as a helper has no other way to fail the
// test. The file is closed as the function returns, so the caller gets the path of a complete
// file.
QString writeFile(const TempDir& dir, const char* name, const QByteArray& bytes) {
    const QString path = QString::fromStdString((dir / name).string());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// Encodes a small picture in memory, so the preview gets a real image to decode. The format has to
// be named because a buffer has no file suffix to tell it from.
QByteArray pngBytes() {
    QImage image(24, 16, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Used on both sides of the sync test, in the till's configuration and in the cloud's
// acceptSyncKey, so the two match.
const std::string syncKey = "a-sync-key-of-at-least-thirty-two-characters";

/// The name of the business a database file holds; empty when it holds none or is no database.
std::string businessIn(const QString& path) {
    sqlite3* db = nullptr;
    std::string name;
    // Opened read-only and without the create flag, so a missing file fails here instead of being
    // made as an empty database. SQLite may open a file that is no database without complaint; the
    // prepare below then fails and the name stays empty.
    if (sqlite3_open_v2(path.toStdString().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT name FROM tenants", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            name = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        // The name was copied into the std::string before this, because the text pointer of a
        // column ends with its statement. Finalizing the null statement left by a failed prepare
        // does nothing.
        sqlite3_finalize(stmt);
    }
    // Runs after a failed open as well, since SQLite can hand out a connection object even then.
    sqlite3_close(db);
    return name;
}

/// Picks a backup file and opens the import confirmation; null when it does not come.
QDialog* openImportConfirmation(const Window& w, const QString& path) {
    // Takes the import up to the point where it asks: the button opens the file dialog, and the
    // chosen file leads to the confirmation. The caller still has to accept or decline it.
    w.click(part<QPushButton>(w.screen, "importDatabaseButton"));
    QFileDialog* dialog = awaitDialog<QFileDialog>(w.screen, "openBackupDialog");
    if (!dialog)
        return nullptr;
    choose(dialog, path);
    return w.awaitConfirmation();
}

// The word has to be typed before the click, because the accept button stays disabled until it
// matches.
void confirmImport(QDialog* confirmation) {
    Window::type(part<QLineEdit>(confirmation, "confirmWordInput"), "IMPORT");
    Window::answer(confirmation, "acceptButton");
}

} // namespace

// Qt Test runs the private slots in the order declared here, after initTestCase. A slot ending in
// _data fills the table for the slot of the same name without the ending, which then runs once for
// each row.
class BrandingScreenTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void theSaveBodyFollowsTheRole_data();
    void theSaveBodyFollowsTheRole();
    void theSettingsFormStaysOpenThroughASave();
    void aSuperAdminSavesEveryCard();
    void anAdminSavesWithoutTheIdentity();
    void refusedSavesKeepTheEdits();
    void theCurrencyChoiceFollowsTheSymbol_data();
    void theCurrencyChoiceFollowsTheSymbol();
    void categoriesAreSentAtOnce();
    void theSyncCardFollowsItsSwitch();
    void lastSyncedIsShownInLocalTime_data();
    void lastSyncedIsShownInLocalTime();
    void syncNowShowsTheNewMoment();
    void syncNowWithoutACloudSaysWhy();
    void exportSavesTheBytesUnderTheDatedName();
    void theImportConfirmationWantsTheWord();
    void aRefusedImportSaysWhy();
    void aDoneImportMustBeAcknowledged();
    void theImportMessageFallsBackToOurs_data();
    void theImportMessageFallsBackToOurs();
    void aSaveRestylesTheOpenWindow();
};

void BrandingScreenTest::initTestCase() {
    // West Africa Time, UTC+1 all year, so local times are the same on every machine.
    qputenv("TZ", "WAT-1");
    // In a POSIX zone string the number is what is added to local time to reach UTC, so -1 lies an
    // hour east: 14:05 UTC reads 15:05. The call makes the C library take up the new value, which
    // has to happen before a test formats a local time.
    tzset();
}

void BrandingScreenTest::theSaveBodyFollowsTheRole_data() {
    QTest::addColumn<bool>("superAdmin");
    QTest::addColumn<QString>("tax");
    QTest::addColumn<QString>("expected");
    // The tail that both roles send. It is compared as text, so the order of the keys, the number
    // format and the nulls all count. It has no opening brace, as each row puts its own start in
    // front.
    const QString rest =
        R"("businessProfile":"HOTEL","taxRate":7.5,"currencySymbol":"€",)"
        R"("offlineMode":"FULLY_OFFLINE","cloudSyncEnabled":false,"syncIntervalMinutes":45,)"
        R"("companyPhone":"0803 555 0101","companyEmail":null,"companyWebsite":null,)"
        R"("returnPolicy":"No refunds\nafter 7 days","requireShift":true,)"
        R"("maxCashierDiscountPercent":12.5})";
    // The + binds tighter than <<, so the joined text is one cell of the row. The logo is sent as
    // set, and the favicon, which the form leaves unset, goes out as null.
    QTest::newRow("super admin: identity first")
        << true << "7.5"
        << R"({"softwareName":"Lagoon Mart","logoUrl":"data:image/png;base64,AA==",)"
           R"("faviconUrl":null,"themeMode":"dark","accentPalette":"slate-indigo",)" +
               rest;
    // The blanks around the tax must be trimmed, since the expected body still has the number 7.5.
    QTest::newRow("admin: no identity") << false << " 7.5 "
                                        << "{" + rest;
    // The tail is copied first because replace changes a string in place. The zero is written 0.0,
    // as the rate is sent as a floating-point number.
    QTest::newRow("empty tax is 0")
        << false << ""
        << "{" + QString(rest).replace("\"taxRate\":7.5", "\"taxRate\":0.0");
    // A decimal comma makes the whole text no number: the rate becomes 0.0, not 7 and not 7.5.
    QTest::newRow("tax that is no number is 0")
        << false << "7,5"
        << "{" + QString(rest).replace("\"taxRate\":7.5", "\"taxRate\":0.0");
}

void BrandingScreenTest::theSaveBodyFollowsTheRole() {
    QFETCH(bool, superAdmin);
    QFETCH(QString, tax);
    QFETCH(QString, expected);
    // Begins with the defaults and overwrites fields with padded text to show the trimming: " € "
    // is sent as "€", a website of three blanks as null, and the return policy loses its last line
    // break but keeps the one inside.
    SettingsForm form = SettingsForm::of(BusinessSettings{});
    form.softwareName = "  Lagoon Mart ";
    form.logoUrl = "data:image/png;base64,AA==";
    form.themeMode = "dark";
    form.accentPalette = "slate-indigo";
    form.businessProfile = "HOTEL";
    form.taxRate = tax;
    form.currencySymbol = " € ";
    form.offlineMode = "FULLY_OFFLINE";
    form.cloudSyncEnabled = false;
    form.syncIntervalMinutes = 45;
    form.companyPhone = " 0803 555 0101 ";
    form.companyWebsite = "   ";
    form.returnPolicy = "No refunds\nafter 7 days\n";
    form.requireShift = true;
    form.maxCashierDiscountPercent = " 12.5 ";
    // Runs for all rows, so an empty tax and "7,5" also pass the form's own check and are turned
    // into 0 by saveBody.
    QVERIFY(!form.validationError(superAdmin));
    QCOMPARE(QString::fromStdString(form.saveBody(superAdmin).dump()), expected);
    // One value just above the range, one below it and one that is no number. The rest of the form
    // has just passed the check, so an error here can come from the discount limit alone. Unlike
    // the tax, text that is no number is refused here instead of read as 0.
    for (const QString limit : {"100.5", "-1", "ten"}) {
        form.maxCashierDiscountPercent = limit;
        QCOMPARE(form.validationError(superAdmin),
                 QString("The largest discount a cashier may give must be a number from 0 to "
                         "100."));
    }
}

void BrandingScreenTest::theSettingsFormStaysOpenThroughASave() {
    SellFixture f;
    SettingsSession settings(f.state);
    QVERIFY(settings.editsIdentity());
    // Attached before the first edit, so the count checked below takes in both edits and both
    // saves made up to then.
    QSignalSpy changes(&settings, &SettingsSession::changed);

    // A blank name is the super admin's to send, so it is refused before anything goes out.
    SettingsForm form = settings.form();
    form.softwareName = "  ";
    form.taxRate = "7.5";
    settings.edit(form);
    settings.save();
    QCOMPARE(settings.error(), std::optional<QString>("Software name is required."));
    // No event loop runs between save() and this check, so the refusal must come at once. The
    // stored tax is still 0.0, which shows that the valid 7.5 was held back along with the blank
    // name.
    QVERIFY(!settings.isSaving());
    QCOMPARE(storedText(f.state, "taxRate"), QString("0.0"));

    form.softwareName = "Lagoon Mart";
    settings.edit(form);
    settings.save();
    // The saving state must be set before save() returns; the screen relies on it to disable its
    // button.
    QVERIFY(settings.isSaving());
    QTRY_VERIFY(settings.isSaved());
    QCOMPARE(settings.error(), std::nullopt);
    // The form is still there, with what was sent, for the next edit.
    QCOMPARE(settings.form().softwareName, QString("Lagoon Mart"));
    // The form keeps the tax as the text that was typed, not as a number read back from the
    // service.
    QCOMPARE(settings.form().taxRate, QString("7.5"));
    QCOMPARE(f.state.settings()->softwareName, QString("Lagoon Mart"));
    QVERIFY(changes.count() >= 4);

    // The next save starts as not saved.
    settings.save();
    QVERIFY(!settings.isSaved());
    QTRY_VERIFY(settings.isSaved());
    // A request may still be running after the save is reported. Waiting until no reply object is
    // left lets it end before the fixture is destroyed.
    QTRY_VERIFY(f.state.api()->findChildren<QNetworkReply*>().isEmpty());
}

void BrandingScreenTest::aSuperAdminSavesEveryCard() {
    SellFixture f;
    TempDir dir;
    const QByteArray logo = pngBytes();
    // The suffix is in capitals on purpose: the stored address must still begin with
    // "data:image/png".
    const QString logoPath = writeFile(dir, "shop-logo.PNG", logo);
    Window w(f.state);
    QCOMPARE(labelText(w.screen, "pageTitle"), QString("Branding & settings"));
    QVERIFY(part<QWidget>(w.screen, "identityCard"));
    QVERIFY(part<QWidget>(w.screen, "backupCard"));
    QCOMPARE(part<QLineEdit>(w.screen, "softwareNameInput")->text(), QString("Brisklane"));
    QCOMPARE(part<QLineEdit>(w.screen, "taxRateInput")->text(), QString("0.0"));
    QCOMPARE(part<QComboBox>(w.screen, "currencyChoice")->currentText(),
             QString("Nigerian Naira (₦)"));

    // A chosen logo is only previewed until the save.
    w.click(part<QPushButton>(w.screen, "logoChooseButton"));
    QFileDialog* dialog = awaitDialog<QFileDialog>(w.screen, "imageFileDialog");
    QVERIFY(dialog);
    choose(dialog, logoPath);
    QTRY_VERIFY(part<QLabel>(w.screen, "logoPreview")->isVisible());
    // The two pickers must not mix: the chosen file appears in the logo's preview and leaves the
    // favicon's hidden.
    QVERIFY(!part<QLabel>(w.screen, "faviconPreview")->isVisible());
    QCOMPARE(storedText(f.state, "logoUrl"), QString("<null>"));

    Window::type(part<QLineEdit>(w.screen, "softwareNameInput"), "  Lagoon Mart ");
    pick(part<QComboBox>(w.screen, "themeChoice"), "Dark");
    pick(part<QComboBox>(w.screen, "accentChoice"), "Slate Indigo");
    pick(part<QComboBox>(w.screen, "profileChoice"), "Pharmacy");
    pick(part<QComboBox>(w.screen, "currencyChoice"), "Euro (€)");
    QCOMPARE(part<QLineEdit>(w.screen, "currencySymbolInput")->text(), QString("€"));
    Window::type(part<QLineEdit>(w.screen, "taxRateInput"), "7.5");
    // The blanks around the phone number are trimmed and a website of blanks alone is stored as
    // null, as the checks after the save show.
    Window::type(part<QLineEdit>(w.screen, "companyPhoneInput"), " 0803 555 0101 ");
    Window::type(part<QLineEdit>(w.screen, "companyWebsiteInput"), "   ");
    // The keys are added to what the field already holds, so the later comparison needs the policy
    // to start out empty.
    QTest::keyClicks(part<QPlainTextEdit>(w.screen, "returnPolicyInput"), "No refunds");

    auto* save = part<QPushButton>(w.screen, "saveSettingsButton");
    w.click(save);
    // These two checks hold just while the save is under way, so they come before the first wait.
    QCOMPARE(save->text(), QString("Saving…"));
    QVERIFY(!save->isEnabled());
    QTRY_VERIFY(!w.screen->settings()->isSaving());
    QVERIFY(w.screen->settings()->isSaved());
    QVERIFY(part<QLabel>(w.screen, "settingsSaved")->isVisible());
    QCOMPARE(save->text(), QString("Save settings"));
    QVERIFY(save->isEnabled());

    const Json settings = stored(f.state);
    QCOMPARE(settings["softwareName"], Json("Lagoon Mart"));
    // The logo travels inside the settings as a data URL. Comparing it with the base64 of the
    // file's own bytes shows that the picture was not encoded again on the way.
    QCOMPARE(settings["logoUrl"], Json(("data:image/png;base64," + logo.toBase64()).toStdString()));
    QCOMPARE(settings["faviconUrl"], Json(nullptr));
    QCOMPARE(settings["themeMode"], Json("dark"));
    QCOMPARE(settings["accentPalette"], Json("slate-indigo"));
    QCOMPARE(settings["businessProfile"], Json("PHARMACY"));
    QCOMPARE(settings["taxRate"].get<double>(), 7.5);
    QCOMPARE(settings["currencySymbol"], Json("€"));
    QCOMPARE(settings["companyPhone"], Json("0803 555 0101"));
    QCOMPARE(settings["companyEmail"], Json(nullptr));
    QCOMPARE(settings["companyWebsite"], Json(nullptr));
    QCOMPARE(settings["returnPolicy"], Json("No refunds"));
    // The settings were read again for every other view.
    QCOMPARE(f.state.settings()->softwareName, QString("Lagoon Mart"));
}

void BrandingScreenTest::anAdminSavesWithoutTheIdentity() {
    SellFixture f;
    // The sign-in comes before the window is opened, so the screen is built for the admin role.
    signInAsNew(f, "ADMIN");
    Window w(f.state);
    QCOMPARE(labelText(w.screen, "pageTitle"), QString("Settings"));
    // These widgets must not exist at all for an admin; a hidden one would still be found and fail
    // the check.
    QVERIFY(!part<QWidget>(w.screen, "identityCard"));
    QVERIFY(!part<QWidget>(w.screen, "backupCard"));
    QVERIFY(!part<QWidget>(w.screen, "softwareNameInput"));

    // The service refuses identity settings from an admin, so a save that goes through sent none.
    Window::type(part<QLineEdit>(w.screen, "currencySymbolInput"), " KSh ");
    Window::type(part<QLineEdit>(w.screen, "taxRateInput"), "12.5");
    w.click(part<QPushButton>(w.screen, "saveSettingsButton"));
    QTRY_VERIFY(!w.screen->settings()->isSaving());
    QCOMPARE(w.screen->settings()->error(), std::nullopt);
    QVERIFY(w.screen->settings()->isSaved());
    // " KSh " was trimmed before it was sent. The inner quotes belong to the JSON text that
    // storedText returns.
    QCOMPARE(storedText(f.state, "currencySymbol"), QString("\"KSh\""));
    QCOMPARE(storedText(f.state, "taxRate"), QString("12.5"));
    QCOMPARE(storedText(f.state, "softwareName"), QString("\"Brisklane\""));
}

void BrandingScreenTest::refusedSavesKeepTheEdits() {
    SellFixture f;
    Window w(f.state);
    auto* save = part<QPushButton>(w.screen, "saveSettingsButton");
    auto* banner = part<QLabel>(w.screen, "settingsError");
    // Lets the requests made on opening end first, so that the later check for nothing being sent
    // speaks of the save alone.
    QVERIFY(w.settled());

    // A blank name is refused before anything is sent.
    Window::type(part<QLineEdit>(w.screen, "softwareNameInput"), "   ");
    // A valid change next to the blank name shows that the save is refused as a whole: the stored
    // tax stays 0.0.
    Window::type(part<QLineEdit>(w.screen, "taxRateInput"), "9");
    w.click(save);
    QVERIFY(!w.screen->settings()->isSaving());
    QVERIFY(!w.sending());
    QCOMPARE(banner->text(), QString("Software name is required."));
    QVERIFY(banner->isVisible());
    QVERIFY(!part<QLabel>(w.screen, "settingsSaved")->isVisible());
    QCOMPARE(storedText(f.state, "taxRate"), QString("0.0"));

    // The service's refusal is shown as it says it; the edits stay for another try.
    Window::type(part<QLineEdit>(w.screen, "softwareNameInput"), "Corner Shop");
    // The form's own check lets 150 through, so the request goes out and the service refuses it.
    // The name had to be valid again first, or the save would have stopped at the till.
    Window::type(part<QLineEdit>(w.screen, "taxRateInput"), "150");
    w.click(save);
    QTRY_VERIFY(!w.screen->settings()->isSaving());
    QCOMPARE(banner->text(), QString("\"taxRate\" must be a number from 0 to 100."));
    QVERIFY(!w.screen->settings()->isSaved());
    QCOMPARE(part<QLineEdit>(w.screen, "taxRateInput")->text(), QString("150"));
    QVERIFY(save->isEnabled());

    Window::type(part<QLineEdit>(w.screen, "taxRateInput"), "15");
    w.click(save);
    QTRY_VERIFY(w.screen->settings()->isSaved());
    // The save that succeeds has to take away the message of the one before it.
    QVERIFY(!banner->isVisible());
    QCOMPARE(storedText(f.state, "taxRate"), QString("15.0"));
}

void BrandingScreenTest::theCurrencyChoiceFollowsTheSymbol_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("a listed symbol") << "KSh"
                                     << "Kenyan Shilling (KSh)";
    // The last character lies beyond Latin-1, so this row depends on the key events that typeText
    // builds itself.
    QTest::newRow("a symbol of two letters") << "GH₵"
                                             << "Ghanaian Cedi (GH₵)";
    // "R" is a listed symbol and begins this one, so the row also shows that the whole text has to
    // match.
    QTest::newRow("an unlisted symbol") << "Rs"
                                        << "Custom symbol";
    // The choice compares the text as typed. A save would trim it to "€", but until then it counts
    // as a custom symbol.
    QTest::newRow("blanks around a listed one") << " € "
                                                << "Custom symbol";
    QTest::newRow("nothing") << ""
                             << "Custom symbol";
}

void BrandingScreenTest::theCurrencyChoiceFollowsTheSymbol() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    // No request is made: the form starts from the defaults of a till that holds no settings.
    AppState state(std::make_shared<MemoryPreferencesStore>(),
                   std::make_shared<MemoryCredentialStore>(), QStringLiteral("http://127.0.0.1:9"));
    // The session is built on the state and the card on the session, so this order also makes the
    // card go first when the test ends.
    SettingsSession settings(state);
    BusinessCard card(settings);
    card.show();
    auto* choice = part<QComboBox>(&card, "currencyChoice");
    auto* symbol = part<QLineEdit>(&card, "currencySymbolInput");

    typeText(symbol, typed);
    const bool custom = shown == QLatin1String("Custom symbol");
    // A custom symbol is not an entry of the list. It shows as no selection, index -1, with the
    // placeholder in its place, which is why the next line reads another text in that case.
    QCOMPARE(choice->currentIndex() < 0, custom);
    QCOMPARE(custom ? choice->placeholderText() : choice->currentText(), shown);
    QCOMPARE(symbol->text(), typed);

    // Picking an entry writes its symbol, which stays editable.
    pick(choice, "South African Rand (R)");
    QCOMPARE(symbol->text(), QString("R"));
    // One more letter turns "R" into "Rs", which is not listed, so the selection must go away
    // again.
    QTest::keyClicks(symbol, "s");
    QCOMPARE(choice->currentIndex(), -1);
}

void BrandingScreenTest::categoriesAreSentAtOnce() {
    SellFixture f;
    Window w(f.state);
    auto* input = part<QLineEdit>(w.screen, "newCategoryInput");
    auto* add = part<QPushButton>(w.screen, "addCategoryButton");
    // Skips hidden labels, since a row that was removed may remain a child of the screen until the
    // event loop deletes it.
    const auto names = [&w] {
        QStringList shown;
        for (const QLabel* label : w.screen->findChildren<QLabel*>("categoryName"))
            if (label->isVisible())
                shown << label->text();
        return shown;
    };
    // Waits for the list to load, so the empty text is checked against an answer and not against a
    // list still on its way.
    QVERIFY(w.settled());
    QLabel* none = part<ListCard>(w.screen, "categoryList")->emptyLabel();
    QCOMPARE(none->text(), QString("No categories yet."));
    QVERIFY(none->isVisible());

    Window::type(input, "  Drinks ");
    w.click(add);
    QTRY_COMPARE(names(), QStringList{"Drinks"});
    QCOMPARE(input->text(), QString());
    QVERIFY(!none->isVisible());
    Window::type(input, "Snacks");
    // The Return key must add the category just as the button does.
    QTest::keyClick(input, Qt::Key_Return);
    QTRY_COMPARE(names().size(), 2);

    // Blanks send nothing.
    Window::type(input, "   ");
    w.click(add);
    QVERIFY(!w.sending());

    // A refusal is a message at the bottom; the typed name stays.
    Window::type(input, "drinks");
    w.click(add);
    QLabel* message = nullptr;
    // The assignment is made again on each try, so the pointer is set as soon as the message
    // exists. The inner parentheses mark it as an assignment and not a mistyped comparison.
    QTRY_VERIFY((message = w.screen->findChild<QLabel*>("transientMessage")));
    QCOMPARE(message->text(), QString("A category named \"drinks\" already exists."));
    QCOMPARE(input->text(), QString("drinks"));

    // Deleting asks nothing.
    for (QWidget* row : w.screen->findChildren<QWidget*>("categoryRow"))
        if (row->findChild<QLabel*>("categoryName")->text() == "Drinks")
            QTest::mouseClick(row->findChild<QToolButton*>("deleteCategoryButton"), Qt::LeftButton);
    QVERIFY(!w.confirmation());
    QTRY_COMPARE(names(), QStringList{"Snacks"});
    QCOMPARE(session<CategoriesSession>(w)->categories().size(), 1);
    // The service is asked as well, so a row that had gone from the view alone would be noticed.
    const Json kept = awaitTask(f.state.api()->listCategories())["categories"];
    QCOMPARE(kept.size(), std::size_t(1));
    QCOMPARE(kept[0]["name"], Json("Snacks"));
}

void BrandingScreenTest::theSyncCardFollowsItsSwitch() {
    SellFixture f;
    Window w(f.state);
    auto* enabled = part<AppCheckBox>(w.screen, "cloudSyncSwitch");
    auto* frequency = part<QComboBox>(w.screen, "syncFrequencyChoice");
    auto* syncNow = part<QPushButton>(w.screen, "syncNowButton");
    QVERIFY(enabled->isChecked());
    QCOMPARE(frequency->currentText(), QString("Every 2 hours"));
    // A new business begins with sync switched on and no copy made yet, so the card has all its
    // parts visible here.
    QCOMPARE(labelText(w.screen, "lastSyncedText"), QString("Never synced yet."));
    QVERIFY(syncNow->isVisible());

    enabled->click();
    QVERIFY(!frequency->isVisible());
    QVERIFY(!part<QLabel>(w.screen, "lastSyncedText")->isVisible());
    QVERIFY(!syncNow->isVisible());
    // Only the save stores the switch.
    QCOMPARE(storedText(f.state, "cloudSyncEnabled"), QString("true"));

    enabled->click();
    QVERIFY(syncNow->isVisible());
    // The choice is visible just while the switch is on, so it is turned on for the pick and off
    // again before the save. The hidden choice is still sent: 5 hours are stored as 300 minutes,
    // next to the switch stored as false.
    pick(frequency, "Every 5 hours");
    enabled->click();
    w.click(part<QPushButton>(w.screen, "saveSettingsButton"));
    QTRY_VERIFY(w.screen->settings()->isSaved());
    QCOMPARE(storedText(f.state, "cloudSyncEnabled"), QString("false"));
    QCOMPARE(storedText(f.state, "syncIntervalMinutes"), QString("300"));
}

void BrandingScreenTest::lastSyncedIsShownInLocalTime_data() {
    QTest::addColumn<std::optional<QString>>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("never") << std::optional<QString>() << "Never synced yet.";
    // 23:59 UTC is 00:59 on the next day in the test's zone, so the date has to move along with
    // the hour.
    QTest::newRow("UTC with milliseconds") << std::optional<QString>("2025-03-05T23:59:09.120Z")
                                           << "Last synced: 2025-03-06 00:59:09.120";
    // All six digits of the fraction must survive, although QDateTime keeps just milliseconds.
    QTest::newRow("microseconds") << std::optional<QString>("2025-03-05T14:05:09.123456Z")
                                  << "Last synced: 2025-03-05 15:05:09.123456";
    // 14:05 at two hours ahead of UTC is 12:05 UTC, which is 13:05 in the test's zone. A moment
    // without a fraction is shown with three zeros.
    QTest::newRow("whole seconds with an offset")
        << std::optional<QString>("2025-03-05T14:05:09+02:00")
        << "Last synced: 2025-03-05 13:05:09.000";
    // Text that cannot be read as a moment is shown as it came, instead of being dropped or taken
    // for never synced.
    QTest::newRow("not a moment") << std::optional<QString>("yesterday")
                                  << "Last synced: yesterday";
}

void BrandingScreenTest::lastSyncedIsShownInLocalTime() {
    QFETCH(std::optional<QString>, stored);
    QFETCH(QString, shown);
    QCOMPARE(lastSyncedText(stored), shown);
}

void BrandingScreenTest::syncNowShowsTheNewMoment() {
    TempDir store;
    // The cloud has to run before the fixture is built, because its port goes into the till's sync
    // address. The folder it receives copies in comes first and so outlives it.
    TestServer cloud({.syncReceiver = {store.path().string()}});
    SellFixture f({.cloudSync = {.apiUrl = "http://127.0.0.1:" + std::to_string(cloud.port()),
                                 .key = syncKey,
                                 .caFile = {},
                                 .retryDelay = std::chrono::seconds(60)}});
    // The tenant id exists once the fixture is built, so the key can be registered no earlier, and
    // it must be there before the button is clicked.
    cloud.acceptSyncKey(f.tenantId(), syncKey);
    Window w(f.state);
    auto* syncNow = part<QPushButton>(w.screen, "syncNowButton");
    w.click(syncNow);
    QCOMPARE(syncNow->text(), QString("Syncing…"));
    QVERIFY(!syncNow->isEnabled());
    QTRY_VERIFY(!session<CloudSyncSession>(w)->isSyncing());
    QCOMPARE(labelText(w.screen, "syncMessage"), QString("Synced just now."));
    const Json syncedAt = stored(f.state)["lastSyncedAt"];
    QVERIFY(syncedAt.is_string());
    const QString moment = QString::fromStdString(syncedAt.get<std::string>());
    // The expected text goes through the same formatter as the label, so this checks which moment
    // is shown. The format itself is covered by lastSyncedIsShownInLocalTime.
    QCOMPARE(labelText(w.screen, "lastSyncedText"), lastSyncedText(moment));
    QVERIFY(labelText(w.screen, "lastSyncedText").startsWith("Last synced: "));
    QCOMPARE(syncNow->text(), QString("Sync now"));
    QVERIFY(syncNow->isEnabled());
    // The settings were read again after the copy.
    QCOMPARE(f.state.settings()->lastSyncedAt, std::optional(moment));
}

void BrandingScreenTest::syncNowWithoutACloudSaysWhy() {
    // The default fixture is given no cloud address or key, which is what makes the sync fail.
    SellFixture f;
    Window w(f.state);
    auto* syncNow = part<QPushButton>(w.screen, "syncNowButton");
    w.click(syncNow);
    QTRY_VERIFY(!session<CloudSyncSession>(w)->isSyncing());
    QCOMPARE(labelText(w.screen, "syncMessage"),
             QString("Sync failed: Cloud sync is not set up for this till."));
    QCOMPARE(labelText(w.screen, "lastSyncedText"), QString("Never synced yet."));
    QCOMPARE(syncNow->text(), QString("Sync now"));
    QVERIFY(syncNow->isEnabled());

    // The message goes as the next sync starts.
    w.click(syncNow);
    QVERIFY(!part<QLabel>(w.screen, "syncMessage")->isVisible());
    // The second sync has to end before the window and its session are destroyed.
    QTRY_VERIFY(!session<CloudSyncSession>(w)->isSyncing());
}

void BrandingScreenTest::exportSavesTheBytesUnderTheDatedName() {
    // Month and day are padded to two digits, so the names of backups sort by date.
    QCOMPARE(backupFileName(QDate(2025, 3, 5)), QString("brisklane-backup-2025-03-05.db"));
    SellFixture f;
    TempDir dir;
    const QString path = QString::fromStdString((dir / "monday.db").string());
    Window w(f.state);
    auto* exportButton = part<QPushButton>(w.screen, "exportDatabaseButton");

    // A cancel leaves no message.
    w.click(exportButton);
    QCOMPARE(exportButton->text(), QString("Exporting…"));
    QVERIFY(!exportButton->isEnabled());
    QFileDialog* dialog = awaitDialog<QFileDialog>(w.screen, "saveBackupDialog");
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QString("Save database backup"));
    QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
    // Reading the list with value(0) gives an empty path when no name is proposed, so the
    // comparison fails plainly instead of stopping the program.
    QCOMPARE(QFileInfo(dialog->selectedFiles().value(0)).fileName(),
             backupFileName(QDate::currentDate()));
    QVERIFY(dialog->nameFilters().join(' ').contains("*.db"));
    // The export counts as running until the dialog is answered, so a second one cannot be started
    // behind it.
    QVERIFY(!exportButton->isEnabled());
    dialog->reject();
    QTRY_VERIFY(!session<BackupSession>(w)->isExporting());
    // A cancelled export is neither a success nor a failure, so the session must not hold an empty
    // message either.
    QCOMPARE(session<BackupSession>(w)->message(), std::nullopt);
    QVERIFY(!part<QLabel>(w.screen, "backupMessage")->isVisible());
    QCOMPARE(exportButton->text(), QString("Export database"));

    w.click(exportButton);
    // The rejected dialog has the same name and may still exist; awaitDialog passes over it
    // because it is hidden.
    dialog = awaitDialog<QFileDialog>(w.screen, "saveBackupDialog");
    QVERIFY(dialog);
    choose(dialog, path);
    QTRY_VERIFY(!session<BackupSession>(w)->isExporting());
    QCOMPARE(labelText(w.screen, "backupMessage"), "Backup saved to " + path);
    // Opens the saved file with SQLite and reads the fixture's business from it, which shows that
    // the bytes form a usable database and not just that a file was written.
    QCOMPARE(businessIn(path), std::string("Corner Shop"));

    // A refusal offers no dialog and shows the till's own sentence, not the service's.
    signInAsNew(f, "ADMIN");
    w.click(exportButton);
    QTRY_VERIFY(!session<BackupSession>(w)->isExporting());
    QCOMPARE(labelText(w.screen, "backupMessage"),
             QString("Export failed: Could not export the database."));
    QVERIFY(!shownDialog<QFileDialog>(w.screen, "saveBackupDialog"));
}

void BrandingScreenTest::theImportConfirmationWantsTheWord() {
    SellFixture f;
    TempDir dir;
    Window w(f.state);
    // The content of this file plays no part, as the import is declined. It also shows that the
    // confirmation comes up before the file is checked to be a database.
    QDialog* confirmation = openImportConfirmation(w, writeFile(dir, "backup.db", "not sent"));
    QVERIFY(confirmation);
    QCOMPARE(labelText(confirmation, "confirmTitle"), QString("Replace all data on this install?"));
    QVERIFY(labelText(confirmation, "confirmText").endsWith("\n\nType IMPORT to confirm."));
    auto* word = part<QLineEdit>(confirmation, "confirmWordInput");
    QCOMPARE(word->placeholderText(), QString("IMPORT"));
    auto* replace = part<QPushButton>(confirmation, "acceptButton");
    QCOMPARE(replace->text(), QString("Replace data"));
    QVERIFY(!replace->isEnabled());

    // The word must match in capitals and in full, while blanks around it are ignored. The empty
    // text comes after accepted ones, so the button also has to go back to disabled.
    const std::pair<QString, bool> typedAndEnabled[] = {
        {"import", false}, {"IMPORT!", false}, {"IMPORT", true}, {" IMPORT ", true}, {"", false},
    };
    for (const auto& [typed, enabled] : typedAndEnabled) {
        Window::type(word, typed);
        QVERIFY2(replace->isEnabled() == enabled, qPrintable(typed));
    }

    // Declining sends nothing and says nothing.
    Window::type(word, "IMPORT");
    Window::answer(confirmation, "declineButton");
    QTRY_VERIFY(!w.confirmation());
    QVERIFY(w.settled());
    QVERIFY(!session<BackupSession>(w)->isImporting());
    QCOMPARE(session<BackupSession>(w)->message(), std::nullopt);
}

void BrandingScreenTest::aRefusedImportSaysWhy() {
    SellFixture f;
    TempDir dir;
    Window w(f.state);
    // The name ends in .db but the content is plain text, so the refusal has to rest on what the
    // file holds.
    QDialog* confirmation = openImportConfirmation(w, writeFile(dir, "notes.db", "plain text"));
    QVERIFY(confirmation);
    confirmImport(confirmation);
    // The reason follows the prefix here, unlike the fixed sentence shown for a failed export.
    QTRY_COMPARE(labelText(w.screen, "backupMessage"),
                 QString("Import failed: The file is not a Brisklane backup: it is not a "
                         "database."));
    QVERIFY(!session<BackupSession>(w)->isImporting());
    QVERIFY(!w.screen->findChild<QDialog*>("noticeDialog"));
    QVERIFY(part<QPushButton>(w.screen, "importDatabaseButton")->isEnabled());
    // The software name is still that of a new install, a sign that the refused file replaced
    // nothing.
    QCOMPARE(storedText(f.state, "softwareName"), QString("\"Brisklane\""));
}

void BrandingScreenTest::aDoneImportMustBeAcknowledged() {
    SellFixture f;
    TempDir dir;
    // The backup is exported from this same install, so it is one that the service accepts.
    const QString backup = writeFile(dir, "backup.db", awaitTask(f.state.api()->exportDatabase()));
    Window w(f.state);
    QDialog* confirmation = openImportConfirmation(w, backup);
    QVERIFY(confirmation);
    confirmImport(confirmation);

    QDialog* notice = awaitDialog(w.screen, "noticeDialog");
    QVERIFY(notice);
    // The service's own message.
    const QString message = labelText(w.screen, "backupMessage");
    // Just the beginning is compared, because the text goes on to say where the old data is kept.
    QVERIFY2(message.startsWith("Import complete. The data that was here before is kept in "),
             qPrintable(message));
    QCOMPARE(labelText(notice, "noticeTitle"), QString("Import complete"));
    QCOMPARE(labelText(notice, "noticeText"),
             QString("This install now has the imported data. Quit and reopen Brisklane to "
                     "continue — the background server needs to restart to pick it up."));
    const auto buttons = notice->findChildren<QPushButton*>();
    QCOMPARE(buttons.size(), qsizetype(1));
    QCOMPARE(buttons[0]->text(), QString("OK"));
    // The import counts as running until the notice is acknowledged, although the data has been
    // replaced by now.
    QVERIFY(session<BackupSession>(w)->isImporting());

    // Only "OK" closes it.
    QTest::keyClick(notice, Qt::Key_Escape);
    notice->close();
    QVERIFY(notice->isVisible());
    w.click(buttons[0]);
    QTRY_VERIFY(!session<BackupSession>(w)->isImporting());
    // Looks for a visible dialog, since the closed notice may still wait to be deleted.
    QVERIFY(!shownDialog(w.screen, "noticeDialog"));
    QCOMPARE(part<QPushButton>(w.screen, "importDatabaseButton")->text(),
             QString("Import database"));
}

void BrandingScreenTest::theImportMessageFallsBackToOurs_data() {
    QTest::addColumn<std::string>("answer");
    QTest::addColumn<QString>("message");
    // The till's own sentence, expected when the answer has no message and also when the message
    // is null. A message from the service goes before it.
    const QString ours = "Import complete. Quit and reopen the app to continue.";
    QTest::newRow("the service's") << std::string(R"({"message":"Imported."})") << "Imported.";
    QTest::newRow("none") << std::string("{}") << ours;
    QTest::newRow("null") << std::string(R"({"message":null})") << ours;
}

void BrandingScreenTest::theImportMessageFallsBackToOurs() {
    QFETCH(std::string, answer);
    QFETCH(QString, message);
    QCOMPARE(importMessage(Json::parse(answer)), message);
}

void BrandingScreenTest::aSaveRestylesTheOpenWindow() {
    TestServer server;
    // Runs the whole application on a server of its own, with preferences and credentials kept in
    // memory, so no saved sign-in or theme of the machine has a part in the result.
    BrisklaneApp app(std::make_unique<AppState>(std::make_shared<MemoryPreferencesStore>(),
                                                std::make_shared<MemoryCredentialStore>(),
                                                QString::fromStdString(server.baseUrl())),
                     [](AppState& state) { return state.bootstrap(); });
    app.resize(1200, 800);
    app.show();
    // The new server has no business yet, so the first screen must be the setup. Completing it
    // brings up the shell, which the cast below checks.
    QTRY_COMPARE(app.currentScreen(), FirstScreen::Setup);
    awaitTask(app.state().completeSetup("Corner Shop", "RETAIL", "Ada Obi", "ada@example.com",
                                        "secret-pass"));
    auto* shell = qobject_cast<AppShell*>(app.screen());
    QVERIFY(shell);
    // The palette before the save, so that the later comparison shows a real change of both accent
    // and brightness.
    QCOMPARE(tokensOf(), paletteTokens("emerald", Brightness::Light));
    // The position is looked up by label, because it depends on which entries the shell shows.
    shell->select(static_cast<int>(shell->visibleLabels().indexOf("Branding & settings")));
    // A QPointer turns null when its object is deleted, so if the shell rebuilt the screen, the
    // later comparison would fail instead of using a dangling pointer.
    const QPointer screen = qobject_cast<BrandingScreen*>(shell->currentScreen());
    QVERIFY(screen);

    Window::type(part<QLineEdit>(screen, "softwareNameInput"), "Lagoon Mart");
    pick(part<QComboBox>(screen, "accentChoice"), "Slate Indigo");
    pick(part<QComboBox>(screen, "themeChoice"), "Dark");
    pick(part<QComboBox>(screen, "currencyChoice"), "Euro (€)");
    Window::click(part<QPushButton>(screen, "saveSettingsButton"));
    QTRY_VERIFY(screen->settings()->isSaved());

    // One save has to change accent and brightness together, without a restart. The window title
    // and the shell's business name follow in the same way.
    QCOMPARE(tokensOf(), paletteTokens("slate-indigo", Brightness::Dark));
    QCOMPARE(app.windowTitle(), QString("Lagoon Mart"));
    QCOMPARE(labelText(shell, "businessName"), QString("Lagoon Mart"));
    // The switch names the mode it leads to, so in the dark theme it offers the light one.
    QCOMPARE(shell->findChild<QPushButton*>("themeSwitch")->text(), QString("Switch to light"));
    // The shell keeps the screen, and with it "Settings saved.".
    QCOMPARE(shell->currentScreen(), screen.data());
    QVERIFY(part<QLabel>(screen, "settingsSaved")->isVisible());

    // Other screens count in the new currency.
    shell->select(static_cast<int>(shell->visibleLabels().indexOf("Discounts")));
    auto* discounts = qobject_cast<DiscountsScreen*>(shell->currentScreen());
    QVERIFY(discounts);
    QCOMPARE(discounts->currencySymbol(), QString("€"));
    // Opening the discounts may have started requests, so these are left to end before the
    // application and its server are destroyed.
    QTRY_VERIFY(app.state().api()->findChildren<QNetworkReply*>().isEmpty());
}

// Makes the main function, with a QApplication because the tests use widgets. The moc output is
// included below it because the test class is declared in a source file and not in a header.
QTEST_MAIN(BrandingScreenTest)
#include "test_branding_screen.moc"
