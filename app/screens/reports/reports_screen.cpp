/*
 * Joins the reports session to the widgets that show it. Clicks in the filter and the sales list
 * go to the session, either directly or after a date picker or a confirmation, and the session's
 * changed signal leads back to rebuild, which writes the session's state into the tiles, the
 * filter and the list. The export has its own signal and showExport, so its progress does not
 * touch the sales. Dialogs for a sale's breakdown and for a return are opened on demand and delete
 * themselves when closed.
 */
#include "screens/reports/reports_screen.h"

#include "components/confirm_dialog.h"
#include "components/date_picker.h"
#include "components/page_header.h"
#include "components/saved_file.h"
#include "components/scroll_page.h"
#include "components/text_style.h"
#include "models/business_settings.h"
#include "models/staff_roles.h"
#include "screens/reports/date_filter_card.h"
#include "screens/reports/return_dialog.h"
#include "screens/reports/sale_detail_dialog.h"
#include "screens/reports/sales_file.h"
#include "screens/reports/sales_list.h"
#include "screens/reports/shifts_list.h"
#include "screens/reports/z_report_tiles.h"
#include "sessions/reports_session.h"
#include "sessions/reprint_session.h"
#include "sessions/return_session.h"
#include "state/app_state.h"

#include <QDateTime>
#include <QLabel>
#include <QVBoxLayout>

namespace brisklane {

namespace {

const QDate earliestDate(2020, 1, 1);

// Now plus a day, so that a range can end tomorrow.
QDate latestDate() {
    return QDateTime::currentDateTime().addSecs(24 * 60 * 60).date();
}

} // namespace

ReportsScreen::ReportsScreen(AppState& state, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
    , m_session(new ReportsSession(
          state,
          [self = QPointer(this)](QByteArray bytes) {
              // Runs when the export hands over its bytes, by which time the screen may be gone.
              // The guarded pointer is then null, and the request is made without dates instead of
              // reading a deleted screen.
              return saveBytes(self, std::move(bytes),
                               salesSaveRequest(self ? self->m_session->fromDate() : std::nullopt,
                                                self ? self->m_session->toDate() : std::nullopt));
          },
          this))
    , m_tiles(new ZReportTiles)
    , m_filter(new DateFilterCard)
    , m_exportStatus(styledLabel(QString(), TextStyle::muted))
    , m_list(new SalesList) {
    setObjectName(QStringLiteral("reportsScreen"));

    QVBoxLayout* column = makeScrollPage(this);
    column->addWidget(new PageHeader(
        QStringLiteral("Reports"),
        QStringLiteral("Reconciliation and recent sales — tap a sale to see the full breakdown.")));
    column->addWidget(m_tiles);
    column->addWidget(m_filter);
    m_exportStatus->setObjectName(QStringLiteral("exportSalesStatus"));
    m_exportStatus->setWordWrap(true);
    m_exportStatus->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(m_exportStatus);
    column->addWidget(m_list);
    // Decided once, while the page is built; rebuild neither adds nor removes the shifts list.
    if (m_state.user() && roles::canSeeShifts(m_state.user()->role))
        column->addWidget(new ShiftsList(state, *m_session));
    column->addStretch(1);

    connect(m_filter, &DateFilterCard::fromClicked, this, &ReportsScreen::pickFromDate);
    connect(m_filter, &DateFilterCard::toClicked, this, &ReportsScreen::pickToDate);
    connect(m_filter, &DateFilterCard::clearClicked, m_session, &ReportsSession::clearDates);
    connect(m_filter, &DateFilterCard::exportClicked, m_session, &ReportsSession::exportSales);
    connect(m_list, &SalesList::opened, this, &ReportsScreen::openDetail);
    connect(m_list, &SalesList::voidClicked, this, &ReportsScreen::voidSale);
    connect(m_session, &ReportsSession::changed, this, &ReportsScreen::rebuild);
    connect(&m_session->salesExport(), &ExportRun::changed, this, &ReportsScreen::showExport);
    // The rows take the theme's colours, the currency and the role when they are made.
    connect(&m_state, &AppState::changed, this, &ReportsScreen::rebuild);

    rebuild();
    showExport();
    // Comes last so that the connections and widgets above are in place for whatever the load
    // announces.
    m_session->load();
}

void ReportsScreen::rebuild() {
    const auto& report = m_session->zReport();
    m_tiles->setVisible(report.has_value());
    if (report)
        m_tiles->showReport(*report, currencySymbolOf(m_state.settings()));
    m_filter->showDates(m_session->fromDate(), m_session->toDate());
    m_list->showSales(m_session->sales(), currencySymbolOf(m_state.settings()), canVoid());
    m_list->setVoidsEnabled(!m_session->isVoiding());
}

void ReportsScreen::showExport() {
    const ExportRun& salesExport = m_session->salesExport();
    m_filter->showExporting(salesExport.isRunning());
    m_exportStatus->setText(salesExport.said().value_or(QString()));
    m_exportStatus->setVisible(salesExport.said().has_value());
}

bool ReportsScreen::canVoid() const {
    // Without a user the answer is no; otherwise only the exact role text FRONT_DESK is refused.
    const auto& user = m_state.user();
    return user && user->role != QLatin1String("FRONT_DESK");
}

void ReportsScreen::pickFromDate() {
    pickDate(true);
}

void ReportsScreen::pickToDate() {
    pickDate(false);
}

QCoro::Task<> ReportsScreen::pickDate(bool from) {
    // The screen can be destroyed while the coroutine waits for the picker, so self is tested
    // before any member is touched afterwards.
    const QPointer self{this};
    // The picker opens on the date already set for this end of the range, or on today when there
    // is none.
    const QDate initial =
        (from ? m_session->fromDate() : m_session->toDate()).value_or(QDate::currentDate());
    const std::optional<QDate> picked =
        co_await askForDate(this, initial, earliestDate, latestDate());
    // A picker closed without a choice leaves the range as it was.
    if (!self || !picked)
        co_return;
    if (from)
        m_session->setFromDate(*picked);
    else
        m_session->setToDate(*picked);
}

void ReportsScreen::clearDates() {
    m_session->clearDates();
}

void ReportsScreen::openDetail(const SaleRecord& sale) {
    const auto& user = m_state.user();
    // Stays null for users who may not reprint, and the dialog is then built without a session.
    auto* reprint = user && roles::canReturnAndReprint(user->role)
                        ? new ReprintSession(m_state, sale.id)
                        : nullptr;
    // The session has to exist before the dialog that takes it, so it starts without a parent and
    // is handed to the dialog just below; from then on it is deleted together with the dialog.
    auto* dialog = new SaleDetailDialog(sale, currencySymbolOf(m_state.settings()), reprint, this);
    if (reprint)
        reprint->setParent(dialog);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The lambda holds its own copy of the sale, because the reference passed in need not outlive
    // this call. Closing only schedules the dialog's deletion, so that copy is still there when
    // openReturn runs.
    connect(dialog, &SaleDetailDialog::returnRequested, this, [this, dialog, sale] {
        dialog->close();
        openReturn(sale);
    });
    dialog->open();
}

void ReportsScreen::openReturn(const SaleRecord& sale) {
    auto* dialog = new ReturnDialog(m_state, sale, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The load runs as soon as the return is recorded, without waiting for the dialog to be
    // closed.
    connect(dialog->session(), &ReturnSession::returned, m_session, &ReportsSession::load);
    dialog->open();
}

void ReportsScreen::voidSale(const SaleRecord& sale) {
    confirmAndVoid(sale.id);
}

// The id is taken by value so that it lives in the coroutine's frame: voidSale returns while the
// question is still open, and a reference into its sale could dangle by the time of the answer.
QCoro::Task<> ReportsScreen::confirmAndVoid(QString saleId) {
    const QPointer self{this};
    const bool confirmed = co_await confirmAction(this, QStringLiteral("Void this sale?"),
                                                  QStringLiteral("Stock will be restored."),
                                                  QStringLiteral("Cancel"), QStringLiteral("Void"));
    if (self && confirmed)
        m_session->voidSale(saleId);
}

} // namespace brisklane
