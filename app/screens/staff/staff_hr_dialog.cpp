/*
 * Shows one staff member's HR record in a dialog and lets the user edit it, record payments and
 * download an ID card. The widgets are built once; the data lives in m_form, m_entry and some
 * flags and messages, which user edits update and rebuild() pushes back to the widgets. Thin slots
 * start coroutines that call the service, change this state and refresh the widgets. Closing the
 * dialog can destroy the content during a wait, so coroutines that touch members afterwards check
 * a QPointer first.
 */
#include "screens/staff/staff_hr_dialog.h"

#include "api/api_client.h"
#include "components/app_badge.h"
#include "components/await_dialog.h"
#include "components/date_picker.h"
#include "components/error_banner.h"
#include "components/error_text.h"
#include "components/flow_layout.h"
#include "components/input_text.h"
#include "components/labelled_field.h"
#include "components/saved_file.h"
#include "components/spinner.h"
#include "components/text_style.h"
#include "components/transient_message.h"
#include "models/business_settings.h"
#include "models/record_list.h"
#include "models/stated_date_time.h"
#include "screens/staff/balance_badge.h"
#include "screens/staff/payment_history.h"
#include "state/app_state.h"
#include "theme/icons.h"

#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace brisklane {

namespace {

constexpr int hrDialogWidth = 640;
constexpr int dialogHeight = 720;
constexpr int loadingHeight = 300;
constexpr int hrFieldWidth = 180;
constexpr int hrFieldGap = 12;

const QDate earliestEmployment(2000, 1, 1);
const QDate latestEmployment(2100, 1, 1);

QWidget* flowOf(const QList<QWidget*>& fields) {
    auto* box = new QWidget;
    auto* flow = new FlowLayout(hrFieldGap, hrFieldGap, box);
    flow->setContentsMargins(0, 0, 0, 0);
    for (QWidget* field : fields)
        flow->addWidget(field);
    return box;
}

// Each pair is the stored value, then the label the user reads: "WEEKLY" shows as "Weekly". The
// value goes in as item data, so the handlers read it back and rebuild() selects by it, whatever
// the label says.
QComboBox* choice(const char* name, const QList<std::pair<QString, QString>>& items) {
    auto* box = new QComboBox;
    box->setObjectName(QString::fromLatin1(name));
    for (const auto& [value, label] : items)
        box->addItem(label, value);
    return box;
}

QWidget* loadingPage() {
    auto* page = new QWidget;
    page->setFixedHeight(loadingHeight);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new Spinner(36), 0, Qt::AlignCenter);
    return page;
}

// Returns a reference into answer, so answer must outlive the result. Without a "profile" entry
// the result is the static empty value, which stays valid after the return where a local would
// not.
const Json& profileOf(const Json& answer) {
    static const Json none;
    const auto found = answer.find("profile");
    return found != answer.end() ? *found : none;
}

} // namespace

// The order matters: buildRecord() creates the widgets that rebuild() writes to, and the loading
// page goes in first because rebuild() picks pages by index, 0 for loading and 1 for the record.
// load() comes last, when there is a complete set of widgets for its answer to fill.
StaffHrDialogContent::StaffHrDialogContent(AppState& state, StaffMember member, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
    , m_member(std::move(member))
    , m_pages(new QStackedLayout(this)) {
    setObjectName(QStringLiteral("staffHrDialogContent"));
    m_pages->addWidget(loadingPage());
    m_pages->addWidget(buildRecord());
    rebuild();
    load();
}

QWidget* StaffHrDialogContent::buildRecord() {
    m_statusLabel = styledLabel(QString(), TextStyle::muted);
    m_statusLabel->setObjectName(QStringLiteral("idCardStatus"));
    m_statusLabel->setWordWrap(true);
    // The status can hold the path of the saved card, so its text can be selected and copied.
    m_statusLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(14);
    column->addWidget(buildHeader());
    column->addWidget(m_statusLabel);
    column->addWidget(buildProfileFields());
    column->addWidget(divider());
    column->addWidget(buildLedger());
    column->addStretch(1);

    auto* scroll = new QScrollArea;
    // The content takes the width of the viewport, so with the horizontal bar off it scrolls in
    // height only.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(content);
    return scroll;
}

QWidget* StaffHrDialogContent::buildHeader() {
    auto* name = new QLabel(m_member.name);
    name->setObjectName(QStringLiteral("hrMemberName"));
    name->setStyleSheet(QStringLiteral("font-weight: 700; font-size: 16px;"));
    auto* identity =
        styledLabel(m_member.staffCode + QStringLiteral(" · ") + m_member.email, TextStyle::muted);
    identity->setObjectName(QStringLiteral("hrMemberIdentity"));

    m_download = new QPushButton(themedIcon(QStringLiteral("badge"), &AppTokens::text),
                                 QStringLiteral("Download ID card"));
    m_download->setObjectName(QStringLiteral("downloadIdCardButton"));
    m_download->setCursor(Qt::PointingHandCursor);
    connect(m_download, &QPushButton::clicked, this, &StaffHrDialogContent::downloadIdCard);

    auto* close = new QToolButton;
    close->setObjectName(QStringLiteral("closeHrButton"));
    close->setProperty("variant", "icon");
    close->setIcon(themedIcon(QStringLiteral("close"), &AppTokens::textMuted));
    close->setIconSize(QSize(20, 20));
    close->setToolTip(QStringLiteral("Close"));
    close->setCursor(Qt::PointingHandCursor);
    connect(close, &QToolButton::clicked, this, &StaffHrDialogContent::closeRequested);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    texts->addWidget(name);
    texts->addWidget(identity);
    auto* header = new QWidget;
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addLayout(texts, 1);
    row->addWidget(m_download, 0, Qt::AlignTop);
    row->addWidget(close, 0, Qt::AlignTop);
    return header;
}

// Makes an input tied to one text member of m_form through a member pointer: typing in
// "hrPhoneInput" writes m_form.phone. It listens to textEdited, which setText() does not emit, so
// text put in by code is not written back as an edit. This covers only the way from input to form;
// a new field also needs a showInputText() line in rebuild().
QLineEdit* StaffHrDialogContent::profileInput(const char* name, QString StaffProfileForm::*field) {
    auto* line = new QLineEdit;
    line->setObjectName(QString::fromLatin1(name));
    connect(line, &QLineEdit::textEdited, this,
            [this, field](const QString& text) { m_form.*field = text; });
    return line;
}

QWidget* StaffHrDialogContent::buildProfileFields() {
    m_phone = profileInput("hrPhoneInput", &StaffProfileForm::phone);
    m_address = profileInput("hrAddressInput", &StaffProfileForm::address);
    m_employmentDate =
        new QPushButton(themedIcon(QStringLiteral("calendar"), &AppTokens::textMuted), QString());
    m_employmentDate->setObjectName(QStringLiteral("employmentDateButton"));
    m_employmentDate->setCursor(Qt::PointingHandCursor);
    m_employmentDate->setStyleSheet(QStringLiteral("text-align: left;"));
    connect(m_employmentDate, &QPushButton::clicked, this,
            &StaffHrDialogContent::pickEmploymentDate);
    m_salary = profileInput("hrSalaryInput", &StaffProfileForm::salary);
    m_salary->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // The caption starts empty because it contains the currency symbol; rebuild() fills it in,
    // which is why this field is kept as a member.
    m_salaryField = sizedField(QString(), m_salary, hrFieldWidth);
    m_frequency =
        choice("hrFrequencyInput", {{QStringLiteral("MONTHLY"), QStringLiteral("Monthly")},
                                    {QStringLiteral("WEEKLY"), QStringLiteral("Weekly")},
                                    {QStringLiteral("DAILY"), QStringLiteral("Daily")}});
    // activated reports user choices only, so the setCurrentIndex() in rebuild() does not come
    // back here.
    connect(m_frequency, &QComboBox::activated, this, [this](int index) {
        m_form.salaryFrequency = m_frequency->itemData(index).toString();
    });
    m_guarantorName = profileInput("guarantorNameInput", &StaffProfileForm::guarantorName);
    m_guarantorPhone = profileInput("guarantorPhoneInput", &StaffProfileForm::guarantorPhone);
    m_guarantorAddress = profileInput("guarantorAddressInput", &StaffProfileForm::guarantorAddress);
    m_relationship = profileInput("relationshipInput", &StaffProfileForm::guarantorRelationship);

    m_errorBanner = new ErrorBanner;
    m_errorBanner->setObjectName(QStringLiteral("hrError"));
    m_save = new QPushButton;
    m_save->setObjectName(QStringLiteral("saveHrButton"));
    m_save->setProperty("variant", "filled");
    m_save->setMinimumHeight(40);
    m_save->setCursor(Qt::PointingHandCursor);
    connect(m_save, &QPushButton::clicked, this, &StaffHrDialogContent::saveProfile);

    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(styledLabel(QStringLiteral("HR record"), TextStyle::heading));
    layout->addWidget(flowOf(
        {sizedField(QStringLiteral("Phone number"), m_phone, hrFieldWidth),
         sizedField(QStringLiteral("Address"), m_address, hrFieldWidth),
         sizedField(QStringLiteral("Employment date"), m_employmentDate, hrFieldWidth),
         m_salaryField, sizedField(QStringLiteral("Frequency"), m_frequency, hrFieldWidth)}));
    layout->addWidget(styledLabel(QStringLiteral("Guarantor"), TextStyle::muted));
    layout->addWidget(
        flowOf({sizedField(QStringLiteral("Guarantor name"), m_guarantorName, hrFieldWidth),
                sizedField(QStringLiteral("Guarantor phone"), m_guarantorPhone, hrFieldWidth),
                sizedField(QStringLiteral("Guarantor address"), m_guarantorAddress, hrFieldWidth),
                sizedField(QStringLiteral("Relationship"), m_relationship, hrFieldWidth)}));
    layout->addWidget(m_errorBanner);
    layout->addWidget(m_save, 0, Qt::AlignLeft);
    return box;
}

QWidget* StaffHrDialogContent::buildLedger() {
    m_balance = new AppBadge(QString(), BadgeTone::success);
    m_balance->setObjectName(QStringLiteral("balanceBadge"));
    auto* caption = new QHBoxLayout;
    caption->addWidget(styledLabel(QStringLiteral("Salary, loans & debts"), TextStyle::heading), 1);
    caption->addWidget(m_balance);

    // The entry types come from paymentTypes() with their labels, so a type added there also
    // appears in this box.
    QList<std::pair<QString, QString>> types;
    for (const QString& type : paymentTypes())
        types.append({type, paymentTypeLabel(type)});
    m_entryType = choice("entryTypeInput", types);
    connect(m_entryType, &QComboBox::activated, this,
            [this](int index) { m_entry.type = m_entryType->itemData(index).toString(); });
    m_amount = new QLineEdit;
    m_amount->setObjectName(QStringLiteral("amountInput"));
    m_amount->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    connect(m_amount, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_entry.amount = text; });
    m_amountField = sizedField(QString(), m_amount, hrFieldWidth);
    m_note = new QLineEdit;
    m_note->setObjectName(QStringLiteral("noteInput"));
    connect(m_note, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_entry.note = text; });
    auto* record = new QPushButton(QStringLiteral("Record"));
    record->setObjectName(QStringLiteral("recordPaymentButton"));
    record->setProperty("variant", "filled");
    record->setMinimumHeight(36);
    record->setCursor(Qt::PointingHandCursor);
    connect(record, &QPushButton::clicked, this, &StaffHrDialogContent::recordPayment);

    auto* entryLine = new QHBoxLayout;
    entryLine->setSpacing(hrFieldGap);
    entryLine->addWidget(new LabelledField(QStringLiteral("Entry type"), m_entryType));
    entryLine->addWidget(m_amountField);
    entryLine->addWidget(new LabelledField(QStringLiteral("Note (optional)"), m_note), 1);
    entryLine->addWidget(record, 0, Qt::AlignBottom);

    m_history = new PaymentHistory;
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addLayout(caption);
    layout->addLayout(entryLine);
    layout->addWidget(m_history);
    return box;
}

// Copies the whole state to the widgets, so any code that changes a member shown here calls it
// afterwards. It may run at any time, even during loading, when the record page is filled but
// hidden. The payment rows are the exception: loadRecord() passes them to m_history itself, since
// they change only with a load.
void StaffHrDialogContent::rebuild() {
    m_pages->setCurrentIndex(m_loading ? 0 : 1);
    const QString symbol = currencySymbolOf(m_state.settings());
    m_download->setEnabled(!m_generating);
    m_statusLabel->setText(m_status.value_or(QString()));
    // Without a status the label is hidden, not just blank, so the column keeps no gap for it.
    m_statusLabel->setVisible(m_status.has_value());

    showInputText(m_phone, m_form.phone);
    showInputText(m_address, m_form.address);
    m_employmentDate->setText(m_form.employmentDate
                                  ? UsDateText::monthDayYear(*m_form.employmentDate)
                                  : QStringLiteral("Not set"));
    showInputText(m_salary, m_form.salary);
    m_salaryField->setLabel(QStringLiteral("Salary (") + symbol + QStringLiteral(")"));
    // A frequency outside the three offered gives -1 and leaves the box unselected; m_form keeps
    // its value until the user picks another.
    m_frequency->setCurrentIndex(m_frequency->findData(m_form.salaryFrequency));
    showInputText(m_guarantorName, m_form.guarantorName);
    showInputText(m_guarantorPhone, m_form.guarantorPhone);
    showInputText(m_guarantorAddress, m_form.guarantorAddress);
    showInputText(m_relationship, m_form.guarantorRelationship);
    m_errorBanner->setMessage(m_error);
    m_save->setText(m_saving ? QStringLiteral("Saving…") : QStringLiteral("Save HR record"));
    m_save->setEnabled(!m_saving);

    const BalanceBadge balance = balanceBadge(m_balanceOwed, symbol);
    m_balance->setText(balance.text);
    m_balance->setTone(balance.tone);
    m_entryType->setCurrentIndex(m_entryType->findData(m_entry.type));
    showInputText(m_amount, m_entry.amount);
    m_amountField->setLabel(QStringLiteral("Amount (") + symbol + QStringLiteral(")"));
    showInputText(m_note, m_entry.note);
}

// The returned task is dropped on purpose: a QCoro task starts at once and runs on without being
// awaited. Nobody is left to receive an exception, hence the wrapper that catches it.
void StaffHrDialogContent::load() {
    loadQuietly();
}

QCoro::Task<> StaffHrDialogContent::loadQuietly() {
    try {
        co_await loadRecord();
    } catch (const std::exception&) {
        // A failed first load leaves the progress indicator; the dialog can still be closed.
    }
}

// Fetches the profile, then the ledger, and reads both into locals before any member changes. If
// either request or the reading throws, the record on screen stays as it was and the caller
// decides what to do: loadQuietly() ignores it, sendPayment() shows it. The same routine serves
// the first load and the refresh after a payment.
QCoro::Task<> StaffHrDialogContent::loadRecord() {
    const QPointer self{this};
    const Json profile = co_await m_state.api()->getStaffProfile(m_member.id);
    if (!self)
        co_return;
    const Json ledger = co_await m_state.api()->listStaffPayments(m_member.id);
    if (!self)
        co_return;
    StaffProfileForm form =
        StaffProfileForm::fromProfile(StaffProfile::fromJson(profileOf(profile)));
    QList<StaffPayment> payments = recordsFrom<StaffPayment>(ledger, "payments");
    // The balance is the service's own figure, not a sum over the payments; the fallback of 0
    // makes the badge say that nothing is owed.
    const double owed = reading::realOr(ledger, "balanceOwed", 0);
    m_form = std::move(form);
    m_payments = std::move(payments);
    m_balanceOwed = owed;
    // From here on rebuild() shows the record page; no later step brings the loading page back.
    m_loading = false;
    m_history->showPayments(m_payments, currencySymbolOf(m_state.settings()));
    rebuild();
}

// m_saving is set before sendProfile() first waits, so a second click during a save ends here. The
// form is passed by value: edits made while the request runs stay in m_form but are not part of
// that request.
void StaffHrDialogContent::saveProfile() {
    if (!m_saving)
        sendProfile(m_form);
}

QCoro::Task<> StaffHrDialogContent::sendProfile(StaffProfileForm form) {
    const QPointer self{this};
    m_saving = true;
    m_error.reset();
    // Shows the disabled "Saving…" button and removes an earlier error before the wait begins.
    rebuild();
    try {
        co_await m_state.api()->updateStaffProfile(m_member.id, form.saveBody());
        if (!self)
            co_return;
        TransientMessage::show(this, QStringLiteral("HR record saved."));
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        m_error = errorText(error);
    }
    // Reached after success and failure alike, so the button is enabled again in both cases; only
    // a destroyed dialog leaves earlier.
    m_saving = false;
    rebuild();
}

void StaffHrDialogContent::recordPayment() {
    sendPayment(m_entry);
}

// Validates a copy of the entry, sends it, then reloads the record. m_error is shared with the
// profile save, so the one banner shows the latest outcome of either. Assigning the validation
// result also clears an old message when the entry is valid, and the rebuild() that follows shows
// or hides the banner before the early return.
QCoro::Task<> StaffHrDialogContent::sendPayment(PaymentEntry entry) {
    const QPointer self{this};
    m_error = entry.validationError();
    rebuild();
    if (m_error)
        co_return;
    try {
        co_await m_state.api()->recordStaffPayment(entry.body(m_member.id));
        if (!self)
            co_return;
        // Cleared only after the service has accepted the entry, so a refused one stays in place
        // for another try. The type is kept for the next entry.
        m_entry.amount.clear();
        m_entry.note.clear();
        rebuild();
        // The new balance and rows are fetched, not worked out here. A failure of this reload also
        // lands in the catch below.
        co_await loadRecord();
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        m_error = errorText(error);
        rebuild();
    }
}

void StaffHrDialogContent::downloadIdCard() {
    if (!m_generating)
        saveIdCard();
}

// Ends in one of three states: a path gives "Saved to …", no path removes the status line, and an
// exception gives "Could not generate: …". m_generating is set before the first wait, which makes
// the check in downloadIdCard() stop a second click, and it is cleared in all three.
QCoro::Task<> StaffHrDialogContent::saveIdCard() {
    const QPointer self{this};
    m_generating = true;
    m_status = QStringLiteral("Generating…");
    rebuild();
    try {
        // Built before the co_await: GCC 12 destroys an aggregate built inside a co_await
        // expression twice.
        const SaveRequest request{.title = QStringLiteral("Save ID card"),
                                  .suggestedName = QStringLiteral("id-card-") + m_member.staffCode +
                                                   QStringLiteral(".pdf"),
                                  .nameFilter = QStringLiteral("PDF (*.pdf)"),
                                  .defaultSuffix = QStringLiteral("pdf"),
                                  .dialogName = QStringLiteral("saveIdCardDialog")};
        const std::optional<QString> path =
            co_await saveDownload(this, m_state.api()->downloadIdCard(m_member.id), request);
        if (!self)
            co_return;
        // Drops "Generating…" first, so that when no path comes back no stale progress text
        // remains.
        m_status.reset();
        if (path)
            m_status = QStringLiteral("Saved to ") + *path;
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        m_status = QStringLiteral("Could not generate: ") + errorText(error);
    }
    m_generating = false;
    rebuild();
}

void StaffHrDialogContent::pickEmploymentDate() {
    askEmploymentDate();
}

// Opens the picker on the date already set, or on today when there is none. No date picked leaves
// the form alone, so an existing date survives. A picked one changes only m_form and the button
// text; it reaches the service with the next save.
QCoro::Task<> StaffHrDialogContent::askEmploymentDate() {
    const QPointer self{this};
    const std::optional<QDate> picked =
        co_await askForDate(this, m_form.employmentDate.value_or(QDate::currentDate()),
                            earliestEmployment, latestEmployment);
    if (!self || !picked)
        co_return;
    m_form.employmentDate = picked;
    rebuild();
}

// Runs the dialog until it closes, then disposes of it. The context is used only before the wait,
// but the content keeps a reference to state, which must therefore outlive the dialog.
QCoro::Task<> showStaffHrDialog(QWidget* context, AppState& state, StaffMember member) {
    auto* dialog = new QDialog(context);
    dialog->setObjectName(QStringLiteral("staffHrDialog"));
    dialog->setWindowTitle(QStringLiteral("HR record"));
    auto* content = new StaffHrDialogContent(state, std::move(member));
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    // The layout makes the content a child of the dialog, so deleting the dialog deletes the
    // content and turns the QPointers in its coroutines null.
    layout->addWidget(content);
    QObject::connect(content, &StaffHrDialogContent::closeRequested, dialog, &QDialog::reject);
    dialog->setMaximumSize(hrDialogWidth, dialogHeight);
    // Opens no taller than the window behind it: 600 high over a 600 window, 720 over one of 1000.
    dialog->resize(hrDialogWidth, std::min(dialogHeight, context->window()->height()));

    // The dialog is a child of context and may be deleted with it during the wait; the guard is
    // then null and there is nothing left to delete.
    const QPointer guard(dialog);
    co_await awaitDismissibleDialog(dialog);
    if (guard)
        guard->deleteLater();
}

} // namespace brisklane
