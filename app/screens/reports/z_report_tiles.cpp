/*
 * Lays out six StatTile cards in one row and fills them from a ZReport. The constructor only
 * builds labelled tiles. showReport() then overwrites the value of every tile, so it can be called
 * again for each newer report.
 */
#include "screens/reports/z_report_tiles.h"

#include "components/money.h"
#include "screens/reports/stat_tile.h"

#include <QHBoxLayout>

namespace brisklane {

ZReportTiles::ZReportTiles(QWidget* parent)
    : QWidget(parent)
    , m_gross(new StatTile(QStringLiteral("Today's gross sales"), QStringLiteral("grossTile")))
    , m_cash(new StatTile(QStringLiteral("Cash"), QStringLiteral("cashTile")))
    , m_cardAndTransfer(
          new StatTile(QStringLiteral("Card + transfer"), QStringLiteral("cardTransferTile")))
    , m_counts(new StatTile(QStringLiteral("Transactions / voids"), QStringLiteral("countsTile")))
    , m_refunds(new StatTile(QStringLiteral("Refunds"), QStringLiteral("refundsTile")))
    , m_net(new StatTile(QStringLiteral("Net sales"), QStringLiteral("netTile"))) {
    setObjectName(QStringLiteral("zReportTiles"));
    // Passing this installs the layout on the widget, so the tiles, created without a parent,
    // become its children when they are added.
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    for (StatTile* tile : {m_gross, m_cash, m_cardAndTransfer, m_counts, m_refunds, m_net})
        row->addWidget(tile, 1);
}

void ZReportTiles::showReport(const ZReport& report, const QString& currencySymbol) {
    m_gross->setValue(money(report.grossTotal, currencySymbol));
    m_cash->setValue(money(report.cash, currencySymbol));
    // The two amounts are added before formatting: 300 by card and 200 by transfer show as one
    // figure of 500.
    m_cardAndTransfer->setValue(money(report.card + report.transfer, currencySymbol));
    m_counts->setValue(report.transactionCount + QStringLiteral(" / ") + report.voidCount);
    m_refunds->setValue(money(report.refundTotal, currencySymbol));
    m_net->setValue(money(report.netTotal, currencySymbol));
}

} // namespace brisklane
