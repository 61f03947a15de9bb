#pragma once

#include "models/held_sale.h"

#include <QDialog>
#include <optional>

namespace brisklane {

/// The held sales, one card each: tapping a card chooses to resume it, its delete button chooses
/// to discard it; either closes the dialog. "Close" chooses nothing.
class HeldSalesDialog : public QDialog {
    Q_OBJECT
public:
    HeldSalesDialog(QList<HeldSale> sales, QString currencySymbol, QWidget* parent = nullptr);

    /// After finished(): the held sale to resume, if a card was tapped.
    std::optional<HeldSale> resumeChoice() const { return m_resume; }
    /// After finished(): the id of the held sale to discard, if its delete button was pressed.
    std::optional<QString> discardChoice() const { return m_discard; }

private:
    QWidget* card(const HeldSale& sale, const QString& currencySymbol);

    std::optional<HeldSale> m_resume;
    std::optional<QString> m_discard;
};

} // namespace brisklane
