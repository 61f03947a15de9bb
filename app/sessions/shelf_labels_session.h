#pragma once

#include "api/json_fwd.h"
#include "models/product_catalogue.h"
#include "sessions/file_export.h"

#include <QObject>
#include <QSet>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>
#include <vector>

namespace brisklane {

class AppState;

/// The most copies of each product's label one print asks for.
inline constexpr int maxLabelCopies = 500;

/// Shelf labels for products of the catalogue: those chosen, each in the same number of copies,
/// made by the service as one PDF and saved where the user says, once at a time. A search narrows
/// the products shown by name or barcode; what is chosen stays chosen whatever is shown.
class ShelfLabelsSession : public QObject {
    Q_OBJECT
public:
    /// `save` asks where the PDF goes and writes it there.
    ShelfLabelsSession(AppState& state, SharedCatalogue catalogue, SaveBytes save,
                       QObject* parent = nullptr);

    /// The products the search leaves, in the catalogue's order.
    const std::vector<const Product*>& shown() const { return m_shown; }
    bool isChosen(const QString& productId) const { return m_chosen.contains(productId); }
    int chosenCount() const { return static_cast<int>(m_chosen.size()); }
    int copies() const { return m_copies; }
    int labelCount() const { return chosenCount() * m_copies; }
    bool isPrinting() const { return m_printing; }
    bool canPrint() const { return !m_chosen.isEmpty() && !m_printing; }
    /// Where the last PDF was saved; none before, while printing, after a cancelled save or a
    /// failure.
    const std::optional<QString>& savedTo() const { return m_savedTo; }
    /// Why the last print failed: the service's own sentence for a refusal.
    const std::optional<QString>& failure() const { return m_failure; }

public slots:
    void search(const QString& query);
    void choose(const QString& productId, bool chosen);
    /// Chooses every product shown.
    void chooseAllShown();
    /// Kept within 1 to maxLabelCopies.
    void setCopies(int copies);
    void print();

signals:
    /// Other products are shown.
    void shownChanged();
    /// The products chosen or the copies changed.
    void choiceChanged();
    void printChanged();

private:
    Json labelsBody() const;
    QCoro::Task<> printLabels(Json body);

    AppState& m_state;
    const SharedCatalogue m_catalogue;
    const SaveBytes m_save;
    std::vector<const Product*> m_shown;
    QSet<QString> m_chosen;
    int m_copies = 1;
    bool m_printing = false;
    std::optional<QString> m_savedTo;
    std::optional<QString> m_failure;
};

} // namespace brisklane
