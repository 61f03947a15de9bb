#pragma once

#include "components/painted_rows_view.h"
#include "models/sale_record.h"

namespace brisklane {

class SalesListModel;

/// The sales as fixed-height rows painted by one delegate, as tall as all its rows so that the
/// page scrolls them: only the rows in sight are painted, however many sales there are. A click
/// on a row's "Void" voids; a click anywhere else on a row opens it.
class SalesListView : public PaintedRowsView {
    Q_OBJECT
public:
    explicit SalesListView(QWidget* parent = nullptr);

    void showSales(QList<SaleRecord> sales, const QString& currencySymbol, bool canVoid);
    SalesListModel* salesModel() const { return m_model; }

    /// While disabled, the "Void" buttons are faint and do nothing.
    bool voidsEnabled() const { return m_voidsEnabled; }
    void setVoidsEnabled(bool enabled);

    /// A row's "Void" button in viewport coordinates; empty when the row has none.
    QRect voidButtonRect(int row) const;
    /// The row under the mouse (-1 for none) and whether the mouse is on its "Void".
    int hoveredRow() const { return hovered().row; }
    bool voidHovered(int row) const { return hovered() == Hit{row, kVoidPart}; }

signals:
    void opened(const brisklane::SaleRecord& sale);
    void voidClicked(const brisklane::SaleRecord& sale);

protected:
    Hit hitAt(const QPoint& point) const override;
    void partClicked(Hit hit) override;

private:
    static constexpr int kVoidPart = 1;

    SalesListModel* m_model;
    bool m_voidsEnabled = true;
};

} // namespace brisklane
