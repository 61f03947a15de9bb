/*
 * Lays out the products page and connects it to one ProductsSession, which holds the products, the
 * open form and the scan message. Clicks and scans call the session, and its signals make the
 * screen read the new state and show it. The form card exists only while needed: FormCardHolder
 * makes it through makeFormCard and fills it from the session on each update. Tasks that wait for
 * a file or a category name are coroutines, which must check that the screen still exists before
 * they touch it again.
 */
#include "screens/products/products_screen.h"

#include "api/api_client.h"
#include "components/await_dialog.h"
#include "components/confirm_then.h"
#include "components/form_card_holder.h"
#include "components/header_action.h"
#include "components/page_header.h"
#include "components/picked_file.h"
#include "components/saved_file.h"
#include "components/scroll_page.h"
#include "components/section_card.h"
#include "components/transient_message.h"
#include "components/wedge_scanner.h"
#include "models/business_settings.h"
#include "screens/products/catalogue_actions.h"
#include "screens/products/catalogue_files.h"
#include "screens/products/catalogue_import_dialog.h"
#include "screens/products/category_dialog.h"
#include "screens/products/product_form_card.h"
#include "screens/products/product_list.h"
#include "screens/products/shelf_labels_dialog.h"
#include "screens/products/stock_entry_dialog.h"
#include "sessions/catalogue_import_session.h"
#include "sessions/export_run.h"
#include "sessions/stock_entry_session.h"
#include "state/app_state.h"
#include "theme/icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace brisklane {

namespace {

/// The list keeps at least this height however tall the form above it grows; the page scrolls.
constexpr int listMinimumHeight = 440;

} // namespace

ProductsScreen::ProductsScreen(AppState& state, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
    , m_session(state)
    , m_scan(new QLineEdit)
    , m_scanMessageLabel(new QLabel)
    , m_page(nullptr)
    , m_list(new ProductList)
    , m_actions(new CatalogueActions)
    , m_catalogueExport(new ExportRun(
          [self = QPointer<QWidget>(this)](QByteArray bytes) {
              // The date is read at each save, so a screen left open past midnight passes on the
              // new day. The QPointer turns null if the screen is destroyed before the bytes
              // arrive.
              return saveBytes(self, std::move(bytes), productsSaveRequest(QDate::currentDate()));
          },
          {.saved = QStringLiteral("Products saved to "),
           .failed = QStringLiteral("Export failed: ")},
          this)) {
    setObjectName(QStringLiteral("productsScreen"));
    QVBoxLayout* column = makeScrollPage(this);
    // makeScrollPage gives back only the layout, so the scroll area is looked up among the
    // screen's direct children. The handler that scrolls to the top when a form opens depends on
    // it.
    m_page = findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly);

    QPushButton* add = headerAction(QStringLiteral("add"), QStringLiteral("Add product manually"),
                                    "addProductButton");
    connect(add, &QPushButton::clicked, this, [this] { m_session.openBlank(); });

    m_list->setMinimumHeight(listMinimumHeight);
    column->addWidget(new PageHeader(
        QStringLiteral("Products"),
        QStringLiteral(
            "Scan a barcode to review an existing item, or scan an unknown code to add it."),
        add));
    column->addWidget(m_actions);
    column->addWidget(buildScanCard());
    // The stretch gives the list whatever height the other parts leave over.
    column->addWidget(m_list, 1);

    FormSession<ProductEntry>& form = m_session.form();
    // The first callback makes a card, and the second fills it with everything the session holds,
    // so code that calls update() need not say what changed. Both dereference form.form() and may
    // therefore run only while a form is open. The category and vendor lists are left out here:
    // they are set when the card is made and again on choicesChanged.
    m_card = new FormCardHolder(
        form, column, 2, [this] { return makeFormCard(); },
        [this, &form](ProductFormCard& card) {
            card.setPharmacy(m_session.isPharmacy());
            card.showForm(form.form()->form, form.form()->prices);
            card.showProgress(form.error(), form.isSaving());
            card.showStockHistory(m_session.stockHistory());
        },
        this);
    // The card opens above the list: the page goes back to its top, where the card is.
    connect(&form, &FormProgress::opened, this,
            [this] { m_page->verticalScrollBar()->setValue(0); });

    connect(m_list, &ProductList::editClicked, this,
            [this](const Product& product) { m_session.editExisting(product); });
    connect(m_list, &ProductList::deleteClicked, this, &ProductsScreen::remove);
    connect(&m_session, &ProductsSession::productsChanged, this,
            [this] { m_list->showProducts(m_session.products()); });
    // Without an open card there is nothing to refill; a card made later gets the current lists in
    // makeFormCard.
    connect(&m_session, &ProductsSession::choicesChanged, this, [this] {
        if (ProductFormCard* card = formCard())
            card->showChoices(m_session.categories(), m_session.vendors());
    });
    connect(&m_session, &ProductsSession::scanMessageChanged, this,
            &ProductsScreen::showScanMessage);
    connect(&m_session, &ProductsSession::stockHistoryChanged, m_card, &FormCardHolder::update);
    // Empties the scan input after a save, ready for the next code.
    connect(&m_session, &ProductsSession::saved, m_scan, &QLineEdit::clear);
    connect(&m_session, &ProductsSession::categoryRefused, this,
            [this](const QString& reason) { TransientMessage::show(this, reason); });
    connect(&m_state, &AppState::changed, this, &ProductsScreen::showSettings);
    connect(m_actions, &CatalogueActions::importClicked, this, &ProductsScreen::importCatalogue);
    connect(m_actions, &CatalogueActions::exportClicked, this, &ProductsScreen::exportCatalogue);
    connect(m_actions, &CatalogueActions::labelsClicked, this, &ProductsScreen::printLabels);
    connect(m_actions, &CatalogueActions::deliveryClicked, this, &ProductsScreen::receiveDelivery);
    connect(m_actions, &CatalogueActions::countClicked, this, &ProductsScreen::countStock);
    connect(m_catalogueExport, &ExportRun::changed, this, &ProductsScreen::showCatalogueExport);
    // A code scanned while the barcode input has the focus arrives through its own Enter.
    connect(new WedgeScanner(m_scan, this, WedgeScanner::LeavesTo::anyTextInput),
            &WedgeScanner::scanned, this, [this](const QString& code) {
                // The code was scanned while another widget had the focus, so it is put into the
                // input to be seen there. setText does not emit returnPressed, so the code is
                // looked up once, by the call below.
                m_scan->setText(code);
                m_session.lookUp(code);
            });

    // The signals report only later changes, so the state at opening is shown by hand.
    // showSettings updates m_card, which must exist by now.
    showSettings();
    showScanMessage();
    // The loads start after the connections above are made, so that no signal they cause is
    // missed.
    m_session.refresh();
    m_session.loadCategories();
    m_session.loadVendors();
}

QWidget* ProductsScreen::buildScanCard() {
    m_scan->setObjectName(QStringLiteral("scanInput"));
    m_scan->setPlaceholderText(QStringLiteral("Scan or type a barcode…"));
    m_scan->addAction(themedIcon(QStringLiteral("search"), &AppTokens::textMuted),
                      QLineEdit::LeadingPosition);
    // Enter and the "Look up" button do the same thing: both pass on the input's text as it
    // stands, even when it is empty.
    connect(m_scan, &QLineEdit::returnPressed, this, [this] { m_session.lookUp(m_scan->text()); });

    auto* lookUpButton = new QPushButton(QStringLiteral("Look up"));
    lookUpButton->setObjectName(QStringLiteral("lookUpButton"));
    lookUpButton->setCursor(Qt::PointingHandCursor);
    lookUpButton->setAutoDefault(false);
    connect(lookUpButton, &QPushButton::clicked, this,
            [this] { m_session.lookUp(m_scan->text()); });

    m_scanMessageLabel->setObjectName(QStringLiteral("scanMessage"));
    m_scanMessageLabel->setWordWrap(true);
    // The accent, through the palette the theme sets, so it follows every theme change.
    m_scanMessageLabel->setStyleSheet(
        QStringLiteral("color: palette(highlight); font-size: 13px;"));

    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    row->addWidget(m_scan, 1);
    row->addWidget(lookUpButton);

    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addLayout(row);
    layout->addWidget(m_scanMessageLabel);
    auto* card = new SectionCard(box, 16);
    card->setObjectName(QStringLiteral("scanCard"));
    return card;
}

// Reads the mode of the open form, so a form must be open when this runs. Edits, save and cancel
// go straight to the session, while the photo and category clicks go to the screen, which opens
// the dialogs they need.
ProductFormCard* ProductsScreen::makeFormCard() {
    auto* card = new ProductFormCard(m_session.form().form()->mode);
    ProductsSession* session = &m_session;
    connect(card, &ProductFormCard::edited, session, &ProductsSession::editForm);
    connect(card, &ProductFormCard::markupChosen, session, &ProductsSession::chooseMarkup);
    connect(card, &ProductFormCard::costEdited, session, &ProductsSession::editCost);
    connect(card, &ProductFormCard::marginEdited, session, &ProductsSession::editMargin);
    connect(card, &ProductFormCard::sellingEdited, session, &ProductsSession::editSelling);
    connect(card, &ProductFormCard::photoClicked, this, &ProductsScreen::pickProductImage);
    connect(card, &ProductFormCard::addCategoryClicked, this, &ProductsScreen::addCategoryDialog);
    connect(card, &FormCard::saveClicked, session, &ProductsSession::save);
    connect(card, &FormCard::cancelClicked, session, &ProductsSession::cancelForm);
    card->showChoices(m_session.categories(), m_session.vendors());
    return card;
}

// The cast holds because the holder gets its cards only from makeFormCard. Null stays null through
// it, so callers must check the result.
ProductFormCard* ProductsScreen::formCard() const {
    return static_cast<ProductFormCard*>(m_card->card());
}

// Runs at opening and on every AppState change. "Delete" is offered only to a signed-in super
// admin; with no user it is off. The card is updated too, because its pharmacy inputs depend on
// the session's profile.
void ProductsScreen::showSettings() {
    m_list->setCurrencySymbol(currencySymbolOf(m_state.settings()));
    const auto& user = m_state.user();
    m_list->setCanDelete(user && user->isSuperAdmin());
    m_card->update();
}

void ProductsScreen::showScanMessage() {
    const auto& message = m_session.scanMessage();
    m_scanMessageLabel->setText(message.value_or(QString()));
    // Hidden without a message, so the empty label takes no room in the card.
    m_scanMessageLabel->setVisible(message.has_value());
}

// Catalogue files

void ProductsScreen::importCatalogue() {
    // The task is dropped here: the coroutine starts at once and carries on by itself after its
    // first wait. Nobody receives its exceptions, so it catches them itself.
    pickCatalogue();
}

QCoro::Task<> ProductsScreen::pickCatalogue() {
    // Made before the wait, because the screen can be destroyed while the file dialog is open.
    // After the co_await, `this` may be used only once self has proved non-null.
    const QPointer self{this};
    try {
        const FileRequest request = catalogueCsvRequest();
        const std::optional<PickedFile> file = co_await pickFile(this, request);
        if (!self || !file)
            co_return;
        auto* dialog = new CatalogueImportDialog(m_state, file->fileName, file->bytes, this);
        // open() returns at once, so the dialog has to outlive this function; it is made on the
        // heap and deletes itself when closed.
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        // Loads the products again after an import, so that the list shows what it brought in.
        connect(dialog->session(), &CatalogueImportSession::imported, &m_session,
                &ProductsSession::refresh);
        dialog->open();
    } catch (...) {
        // A file that cannot be read opens no import.
    }
}

void ProductsScreen::exportCatalogue() {
    // The request is passed as a function, so the run makes the call itself and gets hold of its
    // result.
    m_catalogueExport->start([this] { return m_state.api()->exportProductsCsv(); });
}

void ProductsScreen::showCatalogueExport() {
    const bool exporting = m_catalogueExport->isRunning();
    m_actions->setExporting(exporting);
    // The text is held back while the run is still going, so that the message appears only with
    // its end.
    if (const auto& said = m_catalogueExport->said(); said && !exporting)
        TransientMessage::show(this, *said);
}

void ProductsScreen::printLabels() {
    auto* dialog = new ShelfLabelsDialog(m_state, m_session.products(), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

// Deliveries and counts

void ProductsScreen::receiveDelivery() {
    enterStock(StockEntryKind::delivery);
}

void ProductsScreen::countStock() {
    enterStock(StockEntryKind::count);
}

// Deliveries and counts share one dialog and one way back to the session; only the kind differs.
void ProductsScreen::enterStock(StockEntryKind kind) {
    auto* dialog =
        new StockEntryDialog(m_state, kind, m_session.products(), m_session.vendors(), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    const StockEntrySession* entry = dialog->session();
    // The lambda runs only on the entry's own signal, so the plain pointer is valid inside it.
    // With the screen as context, the connection ends if the screen is destroyed first.
    connect(entry, &StockEntrySession::saved, this, [this, entry] {
        TransientMessage::show(this, entry->savedText().value_or(QString()));
        m_session.stockEntered(entry->stockAfter());
    });
    dialog->open();
}

// Deleting

void ProductsScreen::remove(const Product& product) {
    // The product is captured by value: the reference belongs to the list's data, which a refresh
    // may replace while the question is still open.
    confirmThen(this, QStringLiteral("Delete product?"),
                QStringLiteral("Delete \"") + product.name +
                    QStringLiteral("\"? This cannot be undone."),
                QStringLiteral("Delete"), [this, product] { m_session.remove(product); });
}

// Categories

void ProductsScreen::addCategoryDialog() {
    addCategory();
}

QCoro::Task<> ProductsScreen::addCategory() {
    const QPointer self{this};
    // A QPointer, because the dialog is a child of the screen and is destroyed with it, even in
    // the middle of the wait.
    const QPointer dialog = new CategoryDialog(this);
    const int result = co_await awaitDialog(dialog.data());
    if (!self || !dialog)
        co_return;
    // The dialog must not delete itself on closing, since its name is read afterwards. deleteLater
    // only schedules the deletion, so the next line can still use it.
    dialog->deleteLater();
    const QString name = dialog->name();
    // A cancelled dialog or an empty name adds nothing. If the session refuses the name, the
    // reason comes back through categoryRefused.
    if (result == QDialog::Accepted && !name.isEmpty())
        m_session.addCategory(name);
}

// Photo

void ProductsScreen::pickProductImage() {
    pickPhoto();
}

QCoro::Task<> ProductsScreen::pickPhoto() {
    const QPointer self{this};
    try {
        // Built before the co_await: GCC 12 destroys an aggregate built inside a co_await
        // expression twice.
        const FileRequest request{.title = QStringLiteral("Choose a product photo"),
                                  .nameFilter = imageFileFilter,
                                  .dialogName = QStringLiteral("photoFileDialog")};
        const std::optional<PickedFile> photo = co_await pickFile(this, request);
        // A cancelled dialog gives no file and leaves the photo alone; if the screen is gone,
        // m_session is gone with it.
        if (!self || !photo)
            co_return;
        // The photo goes to the session as a data URL, the same text form that the card decodes
        // for its tile.
        m_session.setPhoto(imageDataUrl(*photo));
    } catch (...) {
        // A file that cannot be read leaves the photo as it was.
    }
}

} // namespace brisklane
