/*
 * Builds a fixed-width dialog with one card per queued sale, in two groups. The content is made
 * once in the constructor and does not follow the queue while the dialog is open. A click on a
 * card's button stores that sale's id and accepts the dialog; sending is left to the caller, who
 * reads the choice afterwards.
 */
#include "screens/outbox/sales_waiting_dialog.h"

#include "components/dialog_list.h"
#include "components/elided_label.h"
#include "components/money.h"
#include "components/text_style.h"
#include "models/offline_sale.h"
#include "models/stated_date_time.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace brisklane {

namespace {

constexpr int dialogWidth = 460;
constexpr int listMaxHeight = 440;

// The till's own time of the sale, as it was on its clock.
QString soldAtText(const QString& soldAt) {
    // A time that cannot be parsed is shown as the raw text, so the card still says something
    // about when the sale was made.
    const auto moment = statedDateTime(soldAt);
    return moment ? UsDateText::monthDayYear(moment->date()) + QStringLiteral(", ") +
                        UsDateText::hourMinute(moment->time())
                  : soldAt;
}

} // namespace

SalesWaitingDialog::SalesWaitingDialog(std::vector<QueuedSale> attention,
                                       std::vector<QueuedSale> waiting, QString currencySymbol,
                                       QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("salesWaitingDialog"));
    setWindowTitle(QStringLiteral("Sales waiting"));
    setFixedWidth(dialogWidth);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(22, 20, 22, 18);
    layout->setSpacing(12);
    layout->addWidget(
        styledLabel(QStringLiteral("Sales waiting on this till"), TextStyle::heading));
    auto* intro = styledLabel(QStringLiteral("They are sent by themselves once the service "
                                             "answers. Those the service refused wait here "
                                             "until someone sends them again."),
                              TextStyle::muted);
    // The dialog's width is fixed, so the long sentence has to wrap.
    intro->setWordWrap(true);
    layout->addWidget(intro);

    // Both groups go into one widget, so they scroll together while the intro and the close row
    // stay in place.
    auto* list = new QWidget;
    auto* cards = new QVBoxLayout(list);
    cards->setContentsMargins(0, 0, 0, 0);
    cards->setSpacing(8);
    // Each heading appears only when its group has sales. With two refused sales and none waiting,
    // the list holds one heading and two cards.
    if (!attention.empty())
        cards->addWidget(styledLabel(QStringLiteral("Needs attention"), TextStyle::heading));
    for (const QueuedSale& sale : attention)
        cards->addWidget(card(sale, currencySymbol));
    if (!waiting.empty())
        cards->addWidget(styledLabel(QStringLiteral("Waiting to be sent"), TextStyle::heading));
    for (const QueuedSale& sale : waiting)
        cards->addWidget(card(sale, currencySymbol));
    // Reached only when both groups are empty, so the list area is not left blank.
    if (attention.empty() && waiting.empty()) {
        auto* nothing = styledLabel(QStringLiteral("Nothing waits: every sale has reached the "
                                                   "service."),
                                    TextStyle::muted);
        nothing->setObjectName(QStringLiteral("nothingWaitingLabel"));
        cards->addWidget(nothing);
    }
    layout->addWidget(dialogListScroll(list, listMaxHeight));
    layout->addLayout(dialogCloseRow(this));
}

// Makes the card for one sale of either group. The caller must put the returned widget into a
// layout, which gives it a parent; the button's connection belongs to the dialog and sets its
// choice.
QWidget* SalesWaitingDialog::card(const QueuedSale& sale, const QString& currencySymbol) {
    auto* card = new QFrame;
    card->setObjectName(QStringLiteral("waitingSaleCard"));
    card->setProperty("card", true);

    auto* title =
        new ElidedLabel(sale.cashierName + QStringLiteral(" · ") + soldAtText(sale.soldAt));
    title->setObjectName(QStringLiteral("waitingSaleTitle"));
    title->setStyleSheet(QStringLiteral("font-weight: 600;"));
    auto* total = new QLabel(money(offlineSaleTotal(sale.body), currencySymbol));
    total->setObjectName(QStringLiteral("waitingSaleTotal"));
    total->setStyleSheet(QStringLiteral("font-weight: 700;"));
    auto* top = new QHBoxLayout;
    top->setSpacing(10);
    // The title takes the spare width, which keeps the total at the right edge.
    top->addWidget(title, 1);
    top->addWidget(total);

    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(14, 10, 14, 10);
    column->setSpacing(6);
    column->addLayout(top);
    // The problem line depends on the sale itself and not on its group, so a sale without one gets
    // a shorter card.
    if (sale.problem) {
        auto* problem = styledLabel(*sale.problem, TextStyle::muted);
        problem->setObjectName(QStringLiteral("waitingSaleProblem"));
        problem->setProperty("banner", "error");
        problem->setWordWrap(true);
        column->addWidget(problem);
    }

    auto* sendAgain = new QPushButton(QStringLiteral("Send again"));
    sendAgain->setObjectName(QStringLiteral("sendAgainButton"));
    // Buttons in a QDialog are auto-default unless told otherwise, and pressing Enter could then
    // send a sale nobody chose.
    sendAgain->setAutoDefault(false);
    sendAgain->setCursor(Qt::PointingHandCursor);
    // The id is captured by value because sale refers to an element of the constructor's
    // parameters, which are gone by the time of a click.
    connect(sendAgain, &QPushButton::clicked, this, [this, id = sale.id] {
        // Set before accept(), since accept() emits finished() and a handler of that signal may
        // read sendAgainChoice() at once.
        m_sendAgain = id;
        accept();
    });
    column->addWidget(sendAgain, 0, Qt::AlignRight);
    return card;
}

} // namespace brisklane
