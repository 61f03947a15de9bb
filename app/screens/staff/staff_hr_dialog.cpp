/*
 * Shows one staff member's HR record, payments and ID card download in a dialog. StaffHrSession
 * holds the data: an input copies the session's form, changes one field and hands the copy back,
 * and the session's changed signal runs rebuild, which writes the widgets from the session again.
 * Ledger changes pass through showPayments, which fills the history and then rebuilds too. Only
 * the download's progress, m_generating and m_status, is kept in the widget itself. Date picking
 * and the download are coroutines that may outlive the dialog, so they check a QPointer after
 * waiting before they touch a member.
 */
#include "screens/staff/staff_hr_dialog.h"

#include "api/api_client.h"
#include "api/error_text.h"
#include "components/app_badge.h"
#include "components/await_dialog.h"
#include "components/date_picker.h"
#include "components/error_banner.h"
#include "components/flow_layout.h"
#include "components/input_text.h"
#include "components/labelled_field.h"
#include "components/saved_file.h"
#include "components/spinner.h"
#include "components/text_style.h"
#include "components/transient_message.h"
#include "models/business_settings.h"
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

// The range offered by the picker for the employment date.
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

// Each pair is value first, label second, while addItem takes the label first. The value becomes
// the item data, which the activated handlers read and rebuild looks up with findData.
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

} // namespace

StaffHrDialogContent::StaffHrDialogContent(AppState& state, StaffMember member, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
    , m_session(state, std::move(member))
    , m_pages(new QStackedLayout(this)) {
    setObjectName(QStringLiteral("staffHrDialogContent"));
    // The order of these two calls fixes the page indexes that rebuild uses: 0 for loading, 1 for
    // the record. buildRecord also creates the widgets rebuild writes to, so it has to run before
    // the first rebuild.
    m_pages->addWidget(loadingPage());
    m_pages->addWidget(buildRecord());
    // Connected before load() is called, so that no signal sent while loading is missed.
    connect(&m_session, &StaffHrSession::changed, this, &StaffHrDialogContent::rebuild);
    connect(&m_session, &StaffHrSession::ledgerChanged, this, &StaffHrDialogContent::showPayments);
    connect(&m_session, &StaffHrSession::profileSaved, this,
            [this] { TransientMessage::show(this, QStringLiteral("HR record saved.")); });
    // Gives the widgets their first texts and picks the page before loading starts; the builders
    // leave several labels empty for this call to fill.
    rebuild();
    m_session.load();
}

QWidget* StaffHrDialogContent::buildRecord() {
    m_statusLabel = styledLabel(QString(), TextStyle::muted);
    m_statusLabel->setObjectName(QStringLiteral("idCardStatus"));
    m_statusLabel->setWordWrap(true);
    // Selectable so that the path of a saved ID card can be copied from the line.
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
    // The content follows the width of the viewport. With the horizontal bar switched off, the
    // fields have to wrap in their flow layouts instead of running out to the side.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(content);
    return scroll;
}

QWidget* StaffHrDialogContent::buildHeader() {
    // Name, staff code and e-mail are written once here; rebuild does not touch them, so a change
    // to the member would not show in an open dialog.
    const StaffMember& member = m_session.member();
    auto* name = new QLabel(member.name);
    name->setObjectName(QStringLiteral("hrMemberName"));
    name->setStyleSheet(QStringLiteral("font-weight: 700; font-size: 16px;"));
    auto* identity =
        styledLabel(member.staffCode + QStringLiteral(" · ") + member.email, TextStyle::muted);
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
    // The content does not close anything itself. showStaffHrDialog connects this signal to the
    // dialog's reject().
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

// Makes a text input bound to one field of the profile form. The pointer to member lets the same
// handler serve each of the text fields.
QLineEdit* StaffHrDialogContent::profileInput(const char* name, QString StaffProfileForm::*field) {
    auto* line = new QLineEdit;
    line->setObjectName(QString::fromLatin1(name));
    // textEdited fires for typing but not for text set by code, so what rebuild writes does not
    // come back as an edit.
    connect(line, &QLineEdit::textEdited, this, [this, field](const QString& text) {
        // Starts from an empty form when the session has none yet. The whole form is copied and
        // only one field replaced, so typing a phone number keeps the address and salary entered
        // before.
        StaffProfileForm form = m_session.profile().form().value_or(StaffProfileForm{});
        form.*field = text;
        m_session.profile().edit(std::move(form));
    });
    return line;
}

QLineEdit* StaffHrDialogContent::entryInput(const char* name, QString PaymentEntry::*field) {
    auto* line = new QLineEdit;
    line->setObjectName(QString::fromLatin1(name));
    connect(line, &QLineEdit::textEdited, this, [this, field](const QString& text) {
        // Unlike the profile, the payment entry has no fallback here: the session must hold an
        // entry form at all times, from the first rebuild in the constructor onwards.
        PaymentEntry entry = *m_session.entry().form();
        entry.*field = text;
        m_session.entry().edit(std::move(entry));
    });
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
    // The label stays empty here because it contains the currency symbol, which rebuild fills in.
    m_salaryField = sizedField(QString(), m_salary, hrFieldWidth);
    m_frequency =
        choice("hrFrequencyInput", {{QStringLiteral("MONTHLY"), QStringLiteral("Monthly")},
                                    {QStringLiteral("WEEKLY"), QStringLiteral("Weekly")},
                                    {QStringLiteral("DAILY"), QStringLiteral("Daily")}});
    // Only a choice by the user arrives here; setCurrentIndex in rebuild does not emit activated.
    connect(m_frequency, &QComboBox::activated, this, [this](int index) {
        StaffProfileForm form = m_session.profile().form().value_or(StaffProfileForm{});
        form.salaryFrequency = m_frequency->itemData(index).toString();
        m_session.profile().edit(std::move(form));
    });
    m_guarantorName = profileInput("guarantorNameInput", &StaffProfileForm::guarantorName);
    m_guarantorPhone = profileInput("guarantorPhoneInput", &StaffProfileForm::guarantorPhone);
    m_guarantorAddress = profileInput("guarantorAddressInput", &StaffProfileForm::guarantorAddress);
    m_relationship = profileInput("relationshipInput", &StaffProfileForm::guarantorRelationship);

    m_errorBanner = new ErrorBanner;
    m_errorBanner->setObjectName(QStringLiteral("hrError"));
    // Created without a text: rebuild sets it according to whether a save is running.
    m_save = new QPushButton;
    m_save->setObjectName(QStringLiteral("saveHrButton"));
    m_save->setProperty("variant", "filled");
    m_save->setMinimumHeight(40);
    m_save->setCursor(Qt::PointingHandCursor);
    // The click passes no field values along, since the inputs have already handed their edits to
    // the session.
    connect(m_save, &QPushButton::clicked, &m_session, &StaffHrSession::saveProfile);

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
    // Text and tone are placeholders until rebuild sets both from the balance owed.
    m_balance = new AppBadge(QString(), BadgeTone::success);
    m_balance->setObjectName(QStringLiteral("balanceBadge"));
    auto* caption = new QHBoxLayout;
    caption->addWidget(styledLabel(QStringLiteral("Salary, loans & debts"), TextStyle::heading), 1);
    caption->addWidget(m_balance);

    QList<std::pair<QString, QString>> types;
    // The raw type is the value and its label is what the combo shows, in the order paymentTypes()
    // gives them.
    for (const QString& type : paymentTypes())
        types.append({type, paymentTypeLabel(type)});
    m_entryType = choice("entryTypeInput", types);
    connect(m_entryType, &QComboBox::activated, this, [this](int index) {
        PaymentEntry entry = *m_session.entry().form();
        entry.type = m_entryType->itemData(index).toString();
        m_session.entry().edit(std::move(entry));
    });
    m_amount = entryInput("amountInput", &PaymentEntry::amount);
    m_amount->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    m_amountField = sizedField(QString(), m_amount, hrFieldWidth);
    m_note = entryInput("noteInput", &PaymentEntry::note);
    auto* record = new QPushButton(QStringLiteral("Record"));
    record->setObjectName(QStringLiteral("recordPaymentButton"));
    record->setProperty("variant", "filled");
    record->setMinimumHeight(36);
    record->setCursor(Qt::PointingHandCursor);
    connect(record, &QPushButton::clicked, &m_session, &StaffHrSession::recordPayment);

    auto* entryLine = new QHBoxLayout;
    entryLine->setSpacing(hrFieldGap);
    entryLine->addWidget(new LabelledField(QStringLiteral("Entry type"), m_entryType));
    entryLine->addWidget(m_amountField);
    entryLine->addWidget(new LabelledField(QStringLiteral("Note (optional)"), m_note), 1);
    entryLine->addWidget(record, 0, Qt::AlignBottom);

    // Filled by showPayments only, so the list stays as it is when rebuild runs alone.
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

// Writes the session's state into the widgets and reads nothing back from them, so it can run
// after any change and as often as needed. A new widget that shows session data needs its line
// here, or it keeps its first content.
void StaffHrDialogContent::rebuild() {
    m_pages->setCurrentIndex(m_session.isLoading() ? 0 : 1);
    // Read anew on each call, so a changed currency reaches the labels with the next rebuild. With
    // "$" the salary field is labelled "Salary ($)".
    const QString symbol = currencySymbolOf(m_state.settings());
    // Disabled while an ID card is being generated; saveIdCard calls rebuild at its start and end
    // to switch this.
    m_download->setEnabled(!m_generating);
    m_statusLabel->setText(m_status.value_or(QString()));
    m_statusLabel->setVisible(m_status.has_value());

    // Without a profile form the inputs show a default one, and the date button reads "Not set"
    // because that form has no employment date.
    const StaffProfileForm form = m_session.profile().form().value_or(StaffProfileForm{});
    showInputText(m_phone, form.phone);
    showInputText(m_address, form.address);
    m_employmentDate->setText(form.employmentDate ? UsDateText::monthDayYear(*form.employmentDate)
                                                  : QStringLiteral("Not set"));
    showInputText(m_salary, form.salary);
    m_salaryField->setLabel(QStringLiteral("Salary (") + symbol + QStringLiteral(")"));
    // A frequency outside the three offered gives -1 from findData, and the combo then shows no
    // selection.
    m_frequency->setCurrentIndex(m_frequency->findData(form.salaryFrequency));
    showInputText(m_guarantorName, form.guarantorName);
    showInputText(m_guarantorPhone, form.guarantorPhone);
    showInputText(m_guarantorAddress, form.guarantorAddress);
    showInputText(m_relationship, form.guarantorRelationship);
    m_errorBanner->setMessage(m_session.error());
    const bool saving = m_session.isSaving();
    m_save->setText(saving ? QStringLiteral("Saving…") : QStringLiteral("Save HR record"));
    // Keeps the user from starting a second save with this button while the first is running.
    m_save->setEnabled(!saving);

    const BalanceBadge balance = balanceBadge(m_session.balanceOwed(), symbol);
    m_balance->setText(balance.text);
    m_balance->setTone(balance.tone);
    const PaymentEntry& entry = *m_session.entry().form();
    m_entryType->setCurrentIndex(m_entryType->findData(entry.type));
    showInputText(m_amount, entry.amount);
    m_amountField->setLabel(QStringLiteral("Amount (") + symbol + QStringLiteral(")"));
    showInputText(m_note, entry.note);
}

void StaffHrDialogContent::showPayments() {
    // The history is replaced first, then rebuild brings the balance badge in line with the same
    // ledger. Edits to the inputs do not pass through here, so typing does not refill the list.
    m_history->showPayments(m_session.payments(), currencySymbolOf(m_state.settings()));
    rebuild();
}

void StaffHrDialogContent::downloadIdCard() {
    // The flag is set before saveIdCard first waits, so a second call during a download does
    // nothing. The returned task is dropped; the coroutine carries on without it, which is why it
    // handles its own exceptions.
    if (!m_generating)
        saveIdCard();
}

// Downloads the ID card and lets the user choose where to save it, reporting through m_status. The
// suggested name comes from the staff code: A12 gives "id-card-A12.pdf".
QCoro::Task<> StaffHrDialogContent::saveIdCard() {
    // The dialog can be closed and destroyed while the download or the save dialog is pending.
    // self is then null, and no member may be used any more.
    const QPointer self{this};
    m_generating = true;
    m_status = QStringLiteral("Generating…");
    // Shows "Generating…" and disables the button before the wait begins.
    rebuild();
    try {
        // Built before the co_await: GCC 12 destroys an aggregate built inside a co_await
        // expression twice.
        const SaveRequest request{.title = QStringLiteral("Save ID card"),
                                  .suggestedName = QStringLiteral("id-card-") +
                                                   m_session.member().staffCode +
                                                   QStringLiteral(".pdf"),
                                  .nameFilter = pdfFileFilter,
                                  .defaultSuffix = QStringLiteral("pdf"),
                                  .dialogName = QStringLiteral("saveIdCardDialog")};
        const std::optional<QString> path = co_await saveDownload(
            this, m_state.api()->downloadIdCard(m_session.member().id), request);
        if (!self)
            co_return;
        // When no path comes back the status stays empty, and rebuild hides the line.
        m_status.reset();
        if (path)
            m_status = QStringLiteral("Saved to ") + *path;
    } catch (const std::exception& error) {
        // The exception can also arrive after the widget is gone, so the check is needed on this
        // way out as well.
        if (!self)
            co_return;
        m_status = QStringLiteral("Could not generate: ") + errorText(error);
    }
    // Reached after success and failure alike, so the button is enabled again in both cases. The
    // early returns skip it because the object no longer exists.
    m_generating = false;
    rebuild();
}

void StaffHrDialogContent::pickEmploymentDate() {
    // Starts the coroutine and drops its task, as downloadIdCard does; the picker's answer is
    // handled inside it.
    askEmploymentDate();
}

QCoro::Task<> StaffHrDialogContent::askEmploymentDate() {
    const QPointer self{this};
    // The picker opens at the recorded date, or at today's date when there is no form or the form
    // has no date.
    const QDate shown = m_session.profile()
                            .form()
                            .value_or(StaffProfileForm{})
                            .employmentDate.value_or(QDate::currentDate());
    const std::optional<QDate> picked =
        co_await askForDate(this, shown, earliestEmployment, latestEmployment);
    // self is tested first because the dialog may have gone while the picker was open. Without a
    // picked date the recorded one stays.
    if (!self || !picked)
        co_return;
    m_session.setEmploymentDate(*picked);
}

// Opens the dialog and finishes once it has been dismissed. The member is taken by value and moved
// on, so it does not depend on the caller's copy during the wait; state is kept by reference and
// has to outlive the dialog.
QCoro::Task<> showStaffHrDialog(QWidget* context, AppState& state, StaffMember member) {
    auto* dialog = new QDialog(context);
    dialog->setObjectName(QStringLiteral("staffHrDialog"));
    dialog->setWindowTitle(QStringLiteral("HR record"));
    auto* content = new StaffHrDialogContent(state, std::move(member));
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    QObject::connect(content, &StaffHrDialogContent::closeRequested, dialog, &QDialog::reject);
    dialog->setMaximumSize(hrDialogWidth, dialogHeight);
    // As tall as the window behind it allows, up to 720: a 600 px window gives a 600 px dialog, a
    // 900 px window one of 720 px.
    dialog->resize(hrDialogWidth, std::min(dialogHeight, context->window()->height()));

    // The dialog is a child of context and is destroyed with it, possibly during the wait. The
    // guard is null in that case and nothing is left to delete.
    const QPointer guard(dialog);
    co_await awaitDismissibleDialog(dialog);
    // Deletion waits for the event loop, so the dialog is not destroyed inside one of its own
    // signals. The content goes with it, including its session connections.
    if (guard)
        guard->deleteLater();
}

} // namespace brisklane
