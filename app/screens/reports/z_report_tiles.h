#pragma once

#include "models/z_report.h"

#include <QWidget>

namespace brisklane {

class StatTile;

/// Today's Z report as tiles in one row: gross sales, cash, card + transfer, transactions /
/// voids, today's refunds and the net of sales and refunds.
class ZReportTiles : public QWidget {
    Q_OBJECT
public:
    explicit ZReportTiles(QWidget* parent = nullptr);

    void showReport(const ZReport& report, const QString& currencySymbol);

    StatTile* gross() const { return m_gross; }
    StatTile* cash() const { return m_cash; }
    StatTile* cardAndTransfer() const { return m_cardAndTransfer; }
    StatTile* counts() const { return m_counts; }
    StatTile* refunds() const { return m_refunds; }
    StatTile* net() const { return m_net; }

private:
    StatTile* m_gross;
    StatTile* m_cash;
    StatTile* m_cardAndTransfer;
    StatTile* m_counts;
    StatTile* m_refunds;
    StatTile* m_net;
};

} // namespace brisklane
