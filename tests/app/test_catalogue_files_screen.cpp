// The products screen's catalogue files: a CSV checked and imported through its dialog, the
// catalogue exported as CSV, and shelf labels chosen from the list and saved as a PDF; against the
// real service, and a scripted one for the refusals the real one gives only in a race.

#include "api/api_client.h"
#include "api/json.h"
#include "components/transient_message.h"
#include "models/product_catalogue.h"
#include "screens/products/catalogue_import_dialog.h"
#include "screens/products/label_choice_model.h"
#include "screens/products/label_choice_view.h"
#include "screens/products/products_screen.h"
#include "screens/products/shelf_labels_dialog.h"
#include "scripted_sign_in.h"
#include "sell_fixture.h"
#include "sessions/catalogue_import_session.h"
#include "sessions/shelf_labels_session.h"
#include "shown_screen.h"
#include "support/fake_service.h"
#include "support/run_command.h"
#include "support/temp_dir.h"

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkReply>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

using namespace brisklane;
using namespace brisklane::testing;

namespace {

/// Waits for the file dialog of that name to be shown over `parent`; null when none comes.
QFileDialog* shownFileDialog(const QWidget* parent, const char* name) {
    // Looked up afresh on each poll, because the dialog may be created some time after the click
    // that asks for it. A hidden dialog of the same name counts as not found.
    const auto shown = [parent, name] {
        auto* dialog = parent->findChild<QFileDialog*>(QString::fromLatin1(name));
        return dialog && dialog->isVisible() ? dialog : nullptr;
    };
    return QTest::qWaitFor([&shown] { return shown() != nullptr; }, 5000) ? shown() : nullptr;
}

/// Types the path into the file dialog, as a user does, and accepts it.
void acceptFile(QFileDialog* dialog, const QString& path) {
    // `fileNameEdit` is the object name Qt gives the name field inside its own widget-based file
    // dialog. A platform's native dialog has no such child, so this needs the Qt one.
    dialog->findChild<QLineEdit*>("fileNameEdit")->setText(path);
    // Accepting through QDialog's public slot runs the file dialog's own accept.
    static_cast<QDialog*>(dialog)->accept();
}

// Returns the file's path. A write that fails only warns and the path still comes back, so look
// for the warning when a later check fails oddly. The QFile closes as the function returns, so the
// bytes are flushed before the caller uses the path.
QString writeFile(const TempDir& folder, const char* name, const QByteArray& bytes) {
    const QString path = QString::fromStdString((folder / name).string());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qWarning("could not write %s", qPrintable(path));
    return path;
}

// An unopenable file reads as empty, so a comparison with expected content fails instead of
// needing an error path of its own.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString labelText(const QWidget* parent, const char* name) {
    const auto* label = parent->findChild<QLabel*>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("<none>");
}

// Null when there is no such button. Callers use the result at once, so the name must match an
// existing button.
QPushButton* button(const QWidget* parent, const char* name) {
    return parent->findChild<QPushButton*>(QString::fromLatin1(name));
}

/// The dialog's counts as "rows | new | updated | left alone"; "-" for one not shown.
QString counts(const CatalogueImportDialog* dialog) {
    QStringList shown;
    for (const char* name : {"rowsCount", "newCount", "updatedCount", "skippedCount"}) {
        // Each count is a row widget holding its own "rowValue" label, so the label is looked up
        // within the row and not in the whole dialog. Visibility is that of the row, which also
        // needs the dialog itself to be shown.
        const auto* row = dialog->findChild<QWidget*>(QString::fromLatin1(name));
        shown << (row && row->isVisible() ? labelText(row, "rowValue") : QStringLiteral("-"));
    }
    return shown.join(QStringLiteral(" | "));
}

/// Picks an entry as the user does, which reports it as activated.
void choose(QComboBox* combo, int index) {
    // QComboBox emits `activated` for a user's pick but not for setCurrentIndex, so the signal is
    // sent by hand. Without it, code listening for `activated` would never hear of the change.
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

/// The latest short message over the window, or "<none>".
QString transientText(const QWidget* screen) {
    // Searched from the top-level window, since a message laid over the window need not be a child
    // of the screen.
    const auto messages = screen->window()->findChildren<TransientMessage*>();
    return messages.isEmpty() ? QStringLiteral("<none>") : messages.last()->text();
}

/// The products screen, shown, against the fixture's service.
struct ScreenWindow : ShownScreen<ProductsScreen> {
    using ShownScreen::ShownScreen;

    /// Waits until the lists are in and nothing is being sent.
    bool settled() const {
        // Both conditions are read again on each poll. False after ten seconds, which the tests
        // turn into a failure with QVERIFY before they touch the screen.
        return QTest::qWaitFor([this] { return !screen->session().isLoading() && !sending(); },
                               10000);
    }

    ProductsSession& session() const { return screen->session(); }
    void click(const char* name) const { button(screen, name)->click(); }

    /// "Import from CSV" with the file at `path` picked in the open dialog (which must offer CSV
    /// files); the import's dialog once it opens.
    CatalogueImportDialog* openImport(const QString& path) const {
        // Runs the whole path a user takes: button, file picker, then the import's dialog. Null if
        // the picker does not come, if it offers no CSV filter, or if the import's dialog does not
        // follow, so callers check the result before using it.
        click("importCsvButton");
        QFileDialog* picker = shownFileDialog(screen, "importCsvFileDialog");
        if (!picker || !picker->nameFilters().join(' ').contains("*.csv"))
            return nullptr;
        picker->selectFile(path);
        static_cast<QDialog*>(picker)->accept();
        CatalogueImportDialog* dialog = nullptr;
        // The lambda stores what it finds in `dialog` through the reference capture, so the
        // pointer outlives the wait. Its null or non-null value also serves as the condition.
        const bool opened =
            QTest::qWaitFor([&] { return (dialog = screen->findChild<CatalogueImportDialog*>()); });
        return opened ? dialog : nullptr;
    }

    // Does not wait: the dialog must exist by the time click() returns, or this gives null. It may
    // not be visible yet, so a test that needs it on screen waits for that itself.
    ShelfLabelsDialog* openLabels() const {
        click("printLabelsButton");
        return screen->findChild<ShelfLabelsDialog*>();
    }
};

/// Each product of the service as "name price".
QStringList storedProducts(SellFixture& f) {
    // Asks the service directly as the owner, not the screen's session, so it tells what is really
    // stored whoever is signed in at the till. Sorted, so tests need not know the service's order.
    // A product "Rice" at 5.0 reads "Rice 5".
    QStringList products;
    const Json answer = awaitTask(f.owner.listProducts());
    for (const Json& product : answer.at("products"))
        products << QString::fromStdString(product.at("name").get<std::string>()) + " " +
                        QString::number(product.at("sellingPrice").get<double>());
    products.sort();
    return products;
}

/// The names of the rows the labels dialog shows, each with "[x] " when it is chosen.
QStringList labelRows(const ShelfLabelsDialog* dialog) {
    // Reads the model behind the view, so rows scrolled out of sight are included, while rows the
    // search has filtered out are not.
    const LabelChoiceModel* model = dialog->choices()->choiceModel();
    QStringList rows;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row);
        const bool chosen = index.data(Qt::CheckStateRole).value<Qt::CheckState>() == Qt::Checked;
        rows << (chosen ? QStringLiteral("[x] ") : QString()) + index.data().toString();
    }
    return rows;
}

// Sends a real mouse click to the first row of that name, so the view's own handling of the press
// is exercised. The row must be scrolled into view, as the click lands at its place in the
// viewport. A second click on the row undoes the first.
void clickLabelRow(const ShelfLabelsDialog* dialog, const QString& name) {
    LabelChoiceView* view = dialog->choices();
    const LabelChoiceModel* model = view->choiceModel();
    for (int row = 0; row < model->rowCount(); ++row)
        if (model->index(row).data().toString() == name) {
            // visualRect is in the viewport's coordinates, so the click goes to the viewport and
            // not to the view around it.
            const QPoint at = view->visualRect(model->index(row)).center();
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
            return;
        }
    qWarning("no row %s", qPrintable(name));
}

// Replaces what a line edit or spin box holds, by keys. The old value is selected first, or typing
// 13 into a box showing 1 would join the two.
void typeInto(QWidget* input, const QString& text) {
    input->setFocus();
    if (auto* line = qobject_cast<QLineEdit*>(input))
        line->selectAll();
    else if (auto* spin = qobject_cast<QSpinBox*>(input))
        spin->selectAll();
    // A separate key press, because keyClicks with an empty text sends nothing. This is what
    // clears the search when `text` is "".
    QTest::keyClick(input, Qt::Key_Backspace);
    QTest::keyClicks(input, text);
}

// Counts overlapping matches too, since each search starts one character after the last hit: "aa"
// is found twice in "aaa".
int occurrences(const std::string& text, const std::string& part) {
    int found = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++found;
    return found;
}

/// The scripted service with an admin signed in; every check and import of a file answers
/// `importAnswer` until it is scripted again.
struct ScriptedShop {
    // The sign-in answers must be scripted before signedInState uses them. The requests recorded
    // on the way are then dropped, so the record starts with what the test itself causes.
    ScriptedShop() {
        scriptSignIn(fake, "ADMIN",
                     R"({"id":"s1","softwareName":"Corner Shop","currencySymbol":"₦"})");
        state = signedInState(fake);
        fake.clearRequests();
    }

    // Checks and imports go to the same path and differ only in their parameters, so one answer
    // serves both. Script the next answer before the click that sends the request.
    void answerImports(int status, const std::string& body) {
        fake.on("POST", "/api/products/import", status, body);
    }

    /// Each file sent as "mode existing", and "(another file)" when its bytes are not `csv`.
    QStringList importsSent(const QByteArray& csv) const {
        // In the order sent. A check reads "preview update" or "preview skip", an import "apply
        // update" or "apply skip". Comparing the body with `csv` byte for byte shows that a retry
        // sends the same file again.
        QStringList sent;
        for (const RecordedRequest& request : fake.requests())
            if (request.path == "/api/products/import")
                sent << QString::fromStdString(request.params.find("mode")->second + " " +
                                               request.params.find("existing")->second) +
                            (QByteArray::fromStdString(request.body) == csv
                                 ? QString()
                                 : QStringLiteral(" (another file)"));
        return sent;
    }

    // Declared before `state` so that it is destroyed after it: the app's state never outlives the
    // service it was signed in to.
    FakeService fake;
    std::unique_ptr<AppState> state;
};

} // namespace

// Qt Test runs each private slot as a test, except the one ending in `_data`, which supplies the
// rows for the slot it is named after. The class holds no fields; each test builds its own service
// or state, so none depends on another having run.
class CatalogueFilesScreenTest : public QObject {
    Q_OBJECT

private slots:
    void aCheckedFileIsImportedWholeAndTheListShowsIt();
    void aFileWithErrorsListsTheFirstOnesAndImportsNothing_data();
    void aFileWithErrorsListsTheFirstOnesAndImportsNothing();
    void anImportRefusedOrFailedKeepsTheFileForAnotherTry();
    void theCatalogueIsExportedWhereTheUserSays();
    void labelsOfTheChosenProductsAreSavedAsAPdf();
    void aLabelsRefusalShowsTheServicesSentenceAndKeepsTheChoice();
    void aTillThatMayNotEditTheCatalogueIsToldSo();
    void fiveThousandProductsAreRowsOfOneView();
};

// Barcode 999 is already in the catalogue, so its row updates Cola to "Cola Big" at 12. Barcode
// 888 and the row with no barcode are new. That makes 3 rows, 2 new, 1 updated, 0 left alone.
void CatalogueFilesScreenTest::aCheckedFileIsImportedWholeAndTheListShowsIt() {
    SellFixture f;
    f.addProduct({.name = "Cola", .barcode = "999", .price = 10});
    TempDir folder;
    const QString path = writeFile(folder, "stock.csv",
                                   "barcode,name,sellingPrice\n999,Cola Big,12\n888,Rice,5\n"
                                   ",Salt,2\n");
    ScreenWindow w(f.state);
    QVERIFY(w.settled());

    CatalogueImportDialog* dialog = w.openImport(path);
    QVERIFY(dialog);
    QCOMPARE(labelText(dialog, "importFileName"), QString("stock.csv"));
    // The check is answered by the service after the dialog opens, so the counts are waited for.
    // The button's text and state are then compared without a wait.
    QTRY_COMPARE(counts(dialog), QString("3 | 2 | 1 | 0"));
    QPushButton* import = button(dialog, "importButton");
    QCOMPARE(import->text(), QString("Import 3 products"));
    QVERIFY(import->isEnabled());

    // What to do with products already here is asked again of the service each time.
    auto* existing = dialog->findChild<QComboBox*>("existingProductsChoice");
    QCOMPARE(existing->itemText(1), QString("Leave products already here as they are"));
    choose(existing, 1);
    // Cola's row moves from updated to left alone, and the button offers just the 2 new products.
    // Choosing entry 0 again must bring back the first counts.
    QTRY_COMPARE(counts(dialog), QString("3 | 2 | 0 | 1"));
    QCOMPARE(import->text(), QString("Import 2 products"));
    choose(existing, 0);
    QTRY_COMPARE(counts(dialog), QString("3 | 2 | 1 | 0"));

    import->click();
    // Plain checks, not waits: progress and the disabled buttons must be in place as soon as
    // click() returns, while the import is still under way.
    QVERIFY(dialog->findChild<QProgressBar*>("importProgress")->isVisible());
    QVERIFY(!import->isEnabled());
    QVERIFY(!button(dialog, "closeImportButton")->isEnabled());
    // QDialog closes on Escape by default, so disabling the close button is not enough. The dialog
    // must refuse the key as well while the import runs.
    QTest::keyClick(dialog, Qt::Key_Escape);
    QVERIFY(dialog->isVisible());

    QTRY_VERIFY(dialog->session()->isImported());
    QCOMPARE(labelText(dialog, "importResult"), QString("Imported 3 products: 2 new, 1 updated."));
    QVERIFY(!dialog->findChild<QProgressBar*>("importProgress")->isVisible());
    QVERIFY(!import->isVisible());
    // Once the file is imported the choice no longer has anything to act on, so it is locked and
    // the import button is hidden.
    QVERIFY(!existing->isEnabled());
    QCOMPARE(storedProducts(f), QStringList({"Cola Big 12", "Rice 5", "Salt 2"}));
    // Nothing here asks the screen to reload: its list has to catch up by itself while the dialog
    // is still open.
    QTRY_COMPARE(w.session().products()->size(), std::size_t(3));

    QCOMPARE(button(dialog, "closeImportButton")->text(), QString("Done"));
    button(dialog, "closeImportButton")->click();
    // findChild also finds hidden widgets, so this waits for the dialog to be destroyed and not
    // merely closed.
    QTRY_VERIFY(!w.screen->findChild<CatalogueImportDialog*>());
}

// `rows` is the row count the dialog must show, and `more` is the closing line for errors beyond
// those listed, empty when they all fit.
void CatalogueFilesScreenTest::aFileWithErrorsListsTheFirstOnesAndImportsNothing_data() {
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("more");

    QByteArray twelveBadPrices = "name,sellingPrice\n";
    for (int i = 0; i < 12; ++i)
        twelveBadPrices += "Item " + QByteArray::number(i) + ",-1\n";
    // Each of the twelve items has a negative price. "and 2 more" means ten errors are listed out
    // of twelve.
    QTest::newRow("twelve bad prices") << twelveBadPrices << 12 << QString("and 2 more");
    // The quote opened before Milk swallows the rest of the file, so just the Tea row is counted:
    // 1 row, and no closing line.
    QTest::newRow("a quote that never ends")
        << QByteArray("name,sellingPrice\nTea,5\n\"Milk,6\n") << 1 << QString();
}

void CatalogueFilesScreenTest::aFileWithErrorsListsTheFirstOnesAndImportsNothing() {
    QFETCH(QByteArray, csv);
    QFETCH(int, rows);
    QFETCH(QString, more);
    SellFixture f;
    TempDir folder;
    const QString path = writeFile(folder, "products.csv", csv);
    // The lines the dialog must show, from what the service itself says of the file.
    QStringList expected{"Fix these errors in the file, then pick it again:"};
    const Json checked = awaitTask(f.owner.importProducts(csv, false, true));
    for (const Json& error : checked.at("errors")) {
        // `expected` already holds the heading, so it has one entry more than the errors added so
        // far. Using `>` lets in exactly `shownImportProblems` errors before the loop stops.
        if (expected.size() > shownImportProblems)
            break;
        QString line = "Line " + QString::number(error.at("line").get<int>());
        if (!error.at("column").is_null())
            line += ", " + QString::fromStdString(error.at("column").get<std::string>());
        expected << line + ": " + QString::fromStdString(error.at("error").get<std::string>());
    }
    if (!more.isEmpty())
        expected << more;

    ScreenWindow w(f.state);
    QVERIFY(w.settled());
    CatalogueImportDialog* dialog = w.openImport(path);
    QVERIFY(dialog);
    // With errors in the file just the row count is shown. The other three rows stay hidden, since
    // nothing would be created, updated or left alone.
    QTRY_COMPARE(counts(dialog), QString::number(rows) + " | - | - | -");
    QCOMPARE(labelText(dialog, "importProblems").split('\n'), expected);
    QVERIFY(!button(dialog, "importButton")->isEnabled());
    QVERIFY(storedProducts(f).isEmpty());
}

// Walks one dialog through a refused import, a failed check and a failed import to a success,
// changing the scripted answer before each step. The button is the thread to follow: the same
// click imports when it says "Import 2 products" and checks when it says "Check again".
void CatalogueFilesScreenTest::anImportRefusedOrFailedKeepsTheFileForAnotherTry() {
    ScriptedShop shop;
    const QByteArray csv = "name,sellingPrice\nTea,5\nMilk,6\n";
    const std::string clean = R"({"rows":2,"create":2,"update":0,"skip":0,"errors":[]})";
    shop.answerImports(200, clean);
    // Built directly with the bytes in hand, so no file needs to exist at that path and the picker
    // is not involved. It has no parent, so the test deletes it.
    auto* dialog = new CatalogueImportDialog(*shop.state, "/home/ada/products.csv", csv);
    dialog->show();
    QPushButton* import = button(dialog, "importButton");
    QTRY_COMPARE(import->text(), QString("Import 2 products"));

    // The file went wrong between its check and its import (another till edited it there).
    shop.answerImports(400, R"({"error":"Nothing was imported: the file has 1 error.","rows":2,)"
                            R"("create":0,"update":0,"skip":0,"errors":[{"line":3,)"
                            R"("column":"sellingPrice","error":"The price must be a number."}]})");
    import->click();
    QTRY_VERIFY(!dialog->session()->isImporting());
    QCOMPARE(labelText(dialog, "importFailure"),
             QString("Nothing was imported: the file has 1 error."));
    QCOMPARE(labelText(dialog, "importProblems"),
             QString("Fix these errors in the file, then pick it again:\n"
                     "Line 3, sellingPrice: The price must be a number."));
    // The fault lies in the file's content, so sending the same bytes again cannot help. The
    // button stays off, unlike after the failures below.
    QVERIFY(!import->isEnabled());
    QVERIFY(!dialog->session()->isImported());

    // A check that fails offers to check again; the failure names the reason.
    shop.answerImports(409, R"({"error":"Another import is running."})");
    // Changing the choice starts a new check, which meets the 409. From here on the requests carry
    // "skip" instead of "update".
    choose(dialog->findChild<QComboBox*>("existingProductsChoice"), 1);
    QTRY_COMPARE(import->text(), QString("Check again"));
    QCOMPARE(labelText(dialog, "importFailure"),
             QString("Could not check the file: Another import is running."));
    QVERIFY(import->isEnabled());
    // The line errors came from the earlier answer and must go when a new check fails, or they
    // would pass for its result.
    QVERIFY(!labelText(dialog, "importProblems").contains("Line"));

    shop.answerImports(200, clean);
    import->click();
    QTRY_COMPARE(import->text(), QString("Import 2 products"));
    // Checks visibility and not text, as a hidden label may still hold its old sentence.
    QVERIFY(!dialog->findChild<QWidget*>("importFailure")->isVisible());

    // An import that fails is checked again before another try: its answer may have been lost.
    shop.answerImports(500, R"({"error":"Something broke."})");
    import->click();
    QTRY_COMPARE(import->text(), QString("Check again"));
    QCOMPARE(labelText(dialog, "importFailure"),
             QString("Could not import the file: Something broke."));
    QVERIFY(button(dialog, "closeImportButton")->isEnabled());

    shop.answerImports(200, clean);
    import->click();
    // The first click only checked the file again. The import itself takes this second one, now
    // that the service has answered anew.
    QTRY_COMPARE(import->text(), QString("Import 2 products"));
    import->click();
    QTRY_VERIFY(dialog->session()->isImported());
    QCOMPARE(labelText(dialog, "importResult"), QString("Imported 2 products: 2 new, 0 updated."));
    // Seven requests: the check on opening, the refused import, the check answered 409, its
    // repeat, the import answered 500, the check after it and the final import. The bytes are the
    // same in all of them.
    QCOMPARE(shop.importsSent(csv),
             QStringList({"preview update", "apply update", "preview skip", "preview skip",
                          "apply skip", "preview skip", "apply skip"}));
    // Deleted before `shop` leaves scope, because the dialog was given a reference to the shop's
    // state.
    delete dialog;
}

// The name with a comma is there to force quoting: unquoted, "Rice, long grain" would split into
// two CSV fields.
void CatalogueFilesScreenTest::theCatalogueIsExportedWhereTheUserSays() {
    SellFixture f;
    f.addProduct({.name = "Cola", .barcode = "999", .price = 10});
    f.addProduct({.name = "Rice, long grain", .price = 1500.5});
    TempDir folder;
    const QString path = QString::fromStdString((folder / "catalogue.csv").string());
    ScreenWindow w(f.state);
    QVERIFY(w.settled());

    w.click("exportCsvButton");
    QPushButton* exportButton = button(w.screen, "exportCsvButton");
    QCOMPARE(exportButton->text(), QString("Exporting…"));
    QVERIFY(!exportButton->isEnabled());
    // The catalogue is fetched before the user is asked where to save it, so the dialog comes
    // after a wait. A refused export therefore shows no save dialog at all.
    QFileDialog* save = shownFileDialog(w.screen, "saveProductsDialog");
    QVERIFY(save);
    QCOMPARE(save->windowTitle(), QString("Save products CSV"));
    QCOMPARE(save->acceptMode(), QFileDialog::AcceptSave);
    // value(0) gives an empty string when nothing is selected, so a missing suggestion fails the
    // comparison instead of crashing the test.
    QCOMPARE(QFileInfo(save->selectedFiles().value(0)).fileName(),
             "products-" + QDate::currentDate().toString("yyyy-MM-dd") + ".csv");
    QVERIFY(save->nameFilters().join(' ').contains("*.csv"));

    acceptFile(save, path);
    QTRY_COMPARE(transientText(w.screen), "Products saved to " + path);
    QCOMPARE(exportButton->text(), QString("Export CSV"));
    QVERIFY(exportButton->isEnabled());
    // Read after the message has appeared, which tells that the file is written. The saved bytes
    // must equal the service's own export exactly.
    QCOMPARE(readFile(path), awaitTask(f.owner.exportProductsCsv()));
    QVERIFY(readFile(path).contains("\"Rice, long grain\""));
}

void CatalogueFilesScreenTest::labelsOfTheChosenProductsAreSavedAsAPdf() {
    SellFixture f;
    f.addProduct({.name = "Long grain rice", .barcode = "4006381333931", .price = 1500});
    f.addProduct({.name = "Brown rice", .price = 900});
    f.addProduct({.name = "Sardines", .barcode = "5901234123457", .price = 350});
    TempDir folder;
    const QString path = QString::fromStdString((folder / "labels.pdf").string());
    ScreenWindow w(f.state);
    QVERIFY(w.settled());

    ShelfLabelsDialog* dialog = w.openLabels();
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->isVisible());
    // Ordered by name, not in the order the products were added above.
    QCOMPARE(labelRows(dialog), QStringList({"Brown rice", "Long grain rice", "Sardines"}));
    QPushButton* print = button(dialog, "printShelfLabelsButton");
    QVERIFY(!print->isEnabled());
    QCOMPARE(labelText(dialog, "labelCount"), QString("Choose the products to label."));

    // "All in the list" takes the products the search leaves, and only those.
    typeInto(dialog->findChild<QLineEdit*>("labelSearch"), "RICE");
    // The search ignores case: "RICE" finds both rice products and leaves out Sardines.
    QCOMPARE(labelRows(dialog), QStringList({"Brown rice", "Long grain rice"}));
    button(dialog, "chooseAllLabelsButton")->click();
    QCOMPARE(labelText(dialog, "labelCount"), QString("2 labels for 2 products"));
    // Matches the start of the Sardines' barcode, not a name. The two rice products are filtered
    // out while chosen, and clearing the search below must show them still chosen.
    typeInto(dialog->findChild<QLineEdit*>("labelSearch"), "5901");
    QCOMPARE(labelRows(dialog), QStringList({"Sardines"}));
    typeInto(dialog->findChild<QLineEdit*>("labelSearch"), "");
    QCOMPARE(labelRows(dialog), QStringList({"[x] Brown rice", "[x] Long grain rice", "Sardines"}));
    clickLabelRow(dialog, "Sardines");
    QCOMPARE(labelText(dialog, "labelCount"), QString("3 labels for 3 products"));
    clickLabelRow(dialog, "Sardines");
    QCOMPARE(labelRows(dialog), QStringList({"[x] Brown rice", "[x] Long grain rice", "Sardines"}));

    typeInto(dialog->findChild<QSpinBox*>("labelCopies"), "13");
    // 13 copies of each of the 2 chosen products. The number of copies is one setting for all of
    // them, not one per product.
    QCOMPARE(labelText(dialog, "labelCount"), QString("26 labels for 2 products"));
    QVERIFY(print->isEnabled());
    print->click();
    QCOMPARE(print->text(), QString("Printing…"));
    QVERIFY(!button(dialog, "closeLabelsButton")->isEnabled());

    // Sought under the labels dialog and not the screen, since it must open over the dialog that
    // asked for it.
    QFileDialog* save = shownFileDialog(dialog, "saveShelfLabelsDialog");
    QVERIFY(save);
    QCOMPARE(save->windowTitle(), QString("Save shelf labels"));
    QCOMPARE(QFileInfo(save->selectedFiles().value(0)).fileName(), QString("shelf-labels.pdf"));
    QVERIFY(save->nameFilters().join(' ').contains("*.pdf"));
    acceptFile(save, path);
    QTRY_COMPARE(labelText(dialog, "labelsSaved"), "Labels saved to " + path);
    QCOMPARE(print->text(), QString("Print labels"));
    QVERIFY(print->isEnabled());

    // 13 of each, 24 to a sheet.
    const std::string pdf = path.toStdString();
    // pdfinfo and pdftotext are Poppler's command-line tools and must be installed where the tests
    // run. The quotes keep a path with spaces in one piece.
    const std::string info = runCommand("pdfinfo '" + pdf + "'").output;
    const auto pages = info.find("Pages:");
    QVERIFY2(pages != std::string::npos, info.c_str());
    // Skips the six characters of "Pages:"; stoi passes over the spaces that follow. 26 labels at
    // 24 to a sheet fill one page and put 2 on a second.
    QCOMPARE(std::stoi(info.substr(pages + 6)), 2);
    const std::string text = runCommand("pdftotext -enc UTF-8 '" + pdf + "' -").output;
    // A price stands once on each label, so it is counted to find the copies: 13 at 1,500.00 and
    // 13 at 900.00. Sardines was unchosen again and must not appear.
    QCOMPARE(occurrences(text, "1,500.00"), 13);
    QCOMPARE(occurrences(text, "900.00"), 13);
    QCOMPARE(occurrences(text, "Sardines"), 0);
    button(dialog, "closeLabelsButton")->click();
    QTRY_VERIFY(!w.screen->findChild<ShelfLabelsDialog*>());
}

void CatalogueFilesScreenTest::aLabelsRefusalShowsTheServicesSentenceAndKeepsTheChoice() {
    SellFixture f;
    f.addProduct({.name = "Brown rice"});
    const std::string gone = f.addProduct({.name = "Sardines"});
    ScreenWindow w(f.state);
    QVERIFY(w.settled());
    ShelfLabelsDialog* dialog = w.openLabels();
    QVERIFY(dialog);
    button(dialog, "chooseAllLabelsButton")->click();
    // Removed at the service after being chosen, so the dialog still lists a product that no
    // longer exists when it asks for the labels.
    f.removeProduct(gone);

    button(dialog, "printShelfLabelsButton")->click();
    QTRY_VERIFY(!dialog->session()->isPrinting());
    QCOMPARE(labelText(dialog, "labelsFailure"),
             QString("A product in the list (\"productId\") is no longer in the catalogue."));
    // A refusal leaves nothing to save, so the user must not be asked for a place. The choice
    // stays and the button works again for another try.
    QVERIFY(!dialog->findChild<QFileDialog*>("saveShelfLabelsDialog"));
    QVERIFY(!dialog->findChild<QLabel*>("labelsSaved")->isVisible());
    QCOMPARE(labelRows(dialog), QStringList({"[x] Brown rice", "[x] Sardines"}));
    QVERIFY(button(dialog, "printShelfLabelsButton")->isEnabled());
}

void CatalogueFilesScreenTest::aTillThatMayNotEditTheCatalogueIsToldSo() {
    SellFixture f;
    f.addProduct({.name = "Brown rice"});
    // Changes who the till is signed in as. The owner's own connection is kept apart, which is why
    // storedProducts can still list the catalogue at the end.
    f.signInAs("FRONT_DESK");
    TempDir folder;
    const QString path = writeFile(folder, "products.csv", "name,sellingPrice\nTea,5\n");
    ScreenWindow w(f.state);
    QVERIFY(w.settled());
    const QString refusal = "You don't have permission to do that.";

    CatalogueImportDialog* dialog = w.openImport(path);
    QVERIFY(dialog);
    // The import's dialog opens for this user too. The refusal comes from the service's answer to
    // the first check, so the button offers to check again.
    QTRY_COMPARE(labelText(dialog, "importFailure"), "Could not check the file: " + refusal);
    QCOMPARE(button(dialog, "importButton")->text(), QString("Check again"));
    button(dialog, "closeImportButton")->click();

    w.click("exportCsvButton");
    // The export shows a general sentence here, unlike the import and the labels, which pass on
    // the service's own refusal.
    QTRY_COMPARE(transientText(w.screen), QString("Export failed: Could not export the products."));
    QVERIFY(!w.screen->findChild<QFileDialog*>("saveProductsDialog"));

    ShelfLabelsDialog* labels = w.openLabels();
    QVERIFY(labels);
    button(labels, "chooseAllLabelsButton")->click();
    button(labels, "printShelfLabelsButton")->click();
    QTRY_COMPARE(labelText(labels, "labelsFailure"), refusal);
    // Tea from the file was not added. The price of 100 is the fixture's default, as this test
    // gives none.
    QCOMPARE(storedProducts(f), QStringList{"Brown rice 100"});
}

void CatalogueFilesScreenTest::fiveThousandProductsAreRowsOfOneView() {
    std::vector<Product> products;
    for (int i = 0; i < 5000; ++i) {
        Product product;
        product.id = "p" + QString::number(i);
        // Thirteen digits do not fit in 32 bits, hence the LL. Item 4999 gets 6150000004999, the
        // one barcode the search at the end can match.
        product.barcode = QString::number(6150000000000LL + i);
        product.name = "Item " + QString::number(i);
        products.push_back(product);
    }
    // Preferences and credentials are kept in memory and the catalogue is handed to the dialog
    // directly, so this test runs without a service.
    AppState state(std::make_shared<MemoryPreferencesStore>(),
                   std::make_shared<MemoryCredentialStore>(), "http://127.0.0.1:9");
    ShelfLabelsDialog dialog(state, shareCatalogue(ProductCatalogue(std::move(products))));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.choices()->choiceModel()->rowCount(), 5000);
    // The rows must be drawn by the one view. With a widget for each product there would be at
    // least 5000 children, so a bound of 100 catches that with room for the dialog's own controls.
    QVERIFY(dialog.findChildren<QWidget*>().size() < 100);

    button(&dialog, "chooseAllLabelsButton")->click();
    QCOMPARE(labelText(&dialog, "labelCount"), QString("5000 labels for 5000 products"));
    typeInto(dialog.findChild<QLineEdit*>("labelSearch"), "6150000004999");
    // Choosing all covers rows far below the visible part, and the last one is still chosen after
    // the search has rebuilt the list.
    QCOMPARE(labelRows(&dialog), QStringList({"[x] Item 4999"}));
}

QTEST_MAIN(CatalogueFilesScreenTest)
#include "test_catalogue_files_screen.moc"
