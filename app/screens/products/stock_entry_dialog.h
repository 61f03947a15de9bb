#pragma once

#include "models/product_catalogue.h"
#include "models/stock_entry_form.h"
#include "models/vendor.h"

#include <QDialog>
#include <QList>

class QComboBox;
class QCompleter;
class QGridLayout;
class QLabel;
class QLineEdit;
class QScrollArea;
class QStandardItemModel;

namespace brisklane {

class AppBadge;
class AppState;
class FormCard;
class StockEntrySession;

/// "Receive delivery" or "Stock count": a code input that takes a scanner's burst or a typed
/// barcode with Enter and offers the catalogue's products matching a typed name, the lines with
/// each product's stock and its quantity (a delivery's cost price, a count's difference as it is
/// typed), a delivery's vendor, the note, and the save. Accepted once the service booked it;
/// stays open while it is on its way.
class StockEntryDialog : public QDialog {
    Q_OBJECT
public:
    StockEntryDialog(AppState& state, StockEntryKind kind, SharedCatalogue catalogue,
                     const QList<Vendor>& vendors, QWidget* parent = nullptr);

    StockEntrySession* session() const { return m_session; }

    void reject() override;

private:
    /// The inputs of one line, in the order of the form's lines.
    struct LineInputs {
        QLineEdit* quantity;
        QLineEdit* cost;
        AppBadge* difference;
    };

    QWidget* buildCodeInput();
    QWidget* buildVendorInput(const QList<Vendor>& vendors);
    void offerMatches(const QString& text);
    void addTypedCode();
    void rebuildLines();
    void addLine(QGridLayout* grid, int row, qsizetype line);
    void showForm();

    StockEntrySession* m_session;
    const bool m_delivery;
    FormCard* m_card;
    QLineEdit* m_code;
    QStandardItemModel* m_matches;
    QCompleter* m_completer;
    QLabel* m_addMessage;
    QScrollArea* m_linesScroll;
    QList<LineInputs> m_lineInputs;
    QLineEdit* m_note;
    /// Everything but the card's buttons, held still while the entry is on its way.
    QWidget* m_fields;
};

} // namespace brisklane
