#pragma once

#include "models/form_session.h"
#include "models/product_catalogue.h"
#include "models/stock_entry_form.h"

#include <QHash>
#include <QObject>
#include <optional>
#include <qcoro/qcorotask.h>
#include <vector>

namespace brisklane {

class AppState;

/// A delivery or a stock count being entered on the products screen: products added by a
/// scanned or typed code, or picked from a search of the screen's catalogue, with their
/// quantities (a delivery's vendor and cost prices too) and a note, then sent once. A code or
/// product that cannot be added says why; a refusal shows in the form, which keeps what was
/// typed.
class StockEntrySession : public QObject {
    Q_OBJECT
public:
    StockEntrySession(AppState& state, StockEntryKind kind, SharedCatalogue catalogue,
                      QObject* parent = nullptr);

    StockEntryKind kind() const { return m_kind; }
    FormSession<StockEntryForm>& form() { return m_form; }
    const FormSession<StockEntryForm>& form() const { return m_form; }
    /// Why the last code or product added nothing; none once one was added.
    const std::optional<QString>& addMessage() const { return m_addMessage; }
    /// The catalogue's products whose name or barcode holds the typed text, at most `limit`; none
    /// for blank text.
    std::vector<const Product*> matches(const QString& text, std::size_t limit = 8) const;

    /// Once saved: the line that says how many products were received or counted.
    const std::optional<QString>& savedText() const { return m_savedText; }
    /// Once saved: each product's stock after the entry, by product id.
    const QHash<QString, double>& stockAfter() const { return m_stockAfter; }

public slots:
    /// A scanned or typed code, trimmed: adds the product that has it.
    void addCode(const QString& text);
    void addProduct(const QString& productId);
    void editQuantity(qsizetype line, const QString& text);
    void editCost(qsizetype line, const QString& text);
    void removeLine(qsizetype line);
    void chooseVendor(const std::optional<QString>& vendorId);
    void editNote(const QString& text);
    void save();

signals:
    /// The form, its progress or the add message changed.
    void changed();
    /// A line was added or removed.
    void linesChanged();
    /// The service booked the entry.
    void saved();

private:
    void add(const Product& product);
    void showAddMessage(std::optional<QString> message);
    void editLine(qsizetype line, QString StockEntryLine::*field, const QString& text);
    QCoro::Task<> send();

    AppState& m_state;
    const StockEntryKind m_kind;
    const SharedCatalogue m_catalogue;
    FormSession<StockEntryForm> m_form;
    std::optional<QString> m_addMessage;
    std::optional<QString> m_savedText;
    QHash<QString, double> m_stockAfter;
};

} // namespace brisklane
