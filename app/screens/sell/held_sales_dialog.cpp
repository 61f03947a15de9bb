/*
 * Lists the held sales as cards and remembers which one the cashier chose, and for what. A click
 * on a card stores the sale to resume, and a click on its delete button stores the id to discard;
 * each then accepts the dialog. Nothing is resumed or discarded here: the caller reads the two
 * choices once the dialog has finished.
 */
#include "screens/sell/held_sales_dialog.h"

#include "components/dialog_list.h"
#include "components/elided_label.h"
#include "components/money.h"
#include "components/text_style.h"
#include "theme/icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace brisklane {

namespace {

constexpr int heldSalesDialogWidth = 380;
constexpr int listMaxHeight = 420;

} // namespace

HeldSalesDialog::HeldSalesDialog(QList<HeldSale> sales, QString currencySymbol, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("heldSalesDialog"));
    setWindowTitle(QStringLiteral("Held sales"));
    setFixedWidth(heldSalesDialogWidth);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(22, 20, 22, 18);
    layout->setSpacing(12);
    layout->addWidget(styledLabel(QStringLiteral("Held sales"), TextStyle::heading));

    // With no sales a short message takes the place of the list, and the close row below is added
    // in both cases.
    if (sales.isEmpty()) {
        auto* nothing = styledLabel(QStringLiteral("Nothing held right now."), TextStyle::muted);
        nothing->setObjectName(QStringLiteral("nothingHeldLabel"));
        layout->addWidget(nothing);
    } else {
        auto* list = new QWidget;
        auto* cards = new QVBoxLayout(list);
        cards->setContentsMargins(0, 0, 0, 0);
        cards->setSpacing(8);
        for (const HeldSale& sale : sales)
            cards->addWidget(card(sale, currencySymbol));
        // The list scrolls within the given maximum height, so many held sales do not stretch the
        // dialog.
        layout->addWidget(dialogListScroll(list, listMaxHeight));
    }
    layout->addLayout(dialogCloseRow(this));
}

QWidget* HeldSalesDialog::card(const HeldSale& sale, const QString& currencySymbol) {
    // The whole card is a button, so it can be tapped and reached by keyboard alike.
    auto* card = new QPushButton;
    card->setObjectName(QStringLiteral("heldSaleCard"));
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then resume
    // a sale by accident.
    card->setAutoDefault(false);
    card->setCursor(Qt::PointingHandCursor);
    // The sale is captured by value because the list passed to the constructor is gone by the time
    // a card is clicked.
    connect(card, &QPushButton::clicked, this, [this, sale] {
        m_resume = sale;
        accept();
    });

    // A label that is missing and one that is empty both fall back to "Held sale", so a card is
    // not left without a title.
    const QString title =
        sale.label && !sale.label->isEmpty() ? *sale.label : QStringLiteral("Held sale");
    auto* titleLabel = new ElidedLabel(title);
    titleLabel->setObjectName(QStringLiteral("heldSaleTitle"));
    titleLabel->setStyleSheet(QStringLiteral("font-weight: 600;"));
    // The count is the number of entries in the sale. It is filled in before the name, so a
    // percent sign in the name is not taken for a placeholder.
    auto* subtitle = new ElidedLabel(
        QStringLiteral("%1 item(s) · by %2").arg(sale.items.size()).arg(sale.createdByName));
    subtitle->setObjectName(QStringLiteral("heldSaleSubtitle"));
    subtitle->setProperty("textStyle", TextStyle::muted);
    auto* total = new QLabel(money(sale.estimatedTotal, currencySymbol));
    total->setObjectName(QStringLiteral("heldSaleTotal"));
    total->setStyleSheet(QStringLiteral("font-weight: 700;"));

    auto* discard = new QToolButton;
    discard->setObjectName(QStringLiteral("discardButton"));
    discard->setProperty("variant", "icon");
    discard->setIcon(themedIcon(QStringLiteral("delete"), &AppTokens::danger));
    discard->setIconSize(QSize(18, 18));
    discard->setToolTip(QStringLiteral("Discard"));
    discard->setCursor(Qt::PointingHandCursor);
    // The delete button lies on top of the card and takes its own clicks, so pressing it does not
    // also trigger the card's resume handler.
    connect(discard, &QToolButton::clicked, this, [this, id = sale.id] {
        m_discard = id;
        accept();
    });

    auto* text = new QVBoxLayout;
    text->setSpacing(2);
    text->addWidget(titleLabel);
    text->addWidget(subtitle);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(14, 10, 8, 10);
    row->setSpacing(10);
    // The text column takes the spare width, which keeps the total and the delete button at the
    // right edge.
    row->addLayout(text, 1);
    row->addWidget(total);
    row->addWidget(discard);
    // A button sizes itself by its own text, which a card has none of.
    card->setMinimumHeight(row->sizeHint().height());
    return card;
}

} // namespace brisklane
