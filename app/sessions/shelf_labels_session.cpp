/*
 * Lets products be chosen from a shared catalogue and turns the choice into one PDF of shelf
 * labels. Searching replaces the list shown but leaves the chosen ids alone, so a choice can grow
 * over several searches. Printing builds the request from those ids, awaits the PDF and passes its
 * bytes to the save function given at construction.
 */
#include "sessions/shelf_labels_session.h"

#include "api/api_client.h"
#include "api/error_text.h"
#include "api/json.h"
#include "state/app_state.h"

#include <algorithm>

namespace brisklane {

// A missing catalogue becomes an empty one, so the other methods can dereference it unchecked.
ShelfLabelsSession::ShelfLabelsSession(AppState& state, SharedCatalogue catalogue, SaveBytes save,
                                       QObject* parent)
    : QObject(parent)
    , m_state(state)
    , m_catalogue(catalogue ? std::move(catalogue) : shareCatalogue({}))
    , m_save(std::move(save)) {
    search(QString());
}

void ShelfLabelsSession::search(const QString& query) {
    // The limit is the catalogue's size, so no match is cut off; the pointers stay good because
    // the session shares the catalogue.
    m_shown = m_catalogue->filtered(query, m_catalogue->size());
    emit shownChanged();
}

void ShelfLabelsSession::choose(const QString& productId, bool chosen) {
    if (chosen == isChosen(productId))
        return;
    if (chosen)
        m_chosen.insert(productId);
    else
        m_chosen.remove(productId);
    emit choiceChanged();
}

void ShelfLabelsSession::chooseAllShown() {
    for (const Product* product : m_shown)
        m_chosen.insert(product->id);
    emit choiceChanged();
}

void ShelfLabelsSession::setCopies(int copies) {
    // With a limit of 500, 0 becomes 1 and 600 becomes 500.
    const int kept = std::clamp(copies, 1, maxLabelCopies);
    if (kept == m_copies)
        return;
    m_copies = kept;
    emit choiceChanged();
}

void ShelfLabelsSession::print() {
    if (canPrint())
        printLabels(labelsBody());
}

// The chosen products in the catalogue's order, as the list shows them, whatever order they
// were chosen in.
Json ShelfLabelsSession::labelsBody() const {
    Json items = Json::array();
    // Three chosen products at 2 copies give three items with copies 2, not six items.
    for (const Product& product : m_catalogue->products())
        if (isChosen(product.id))
            items.push_back({{"productId", product.id.toStdString()}, {"copies", m_copies}});
    return {{"items", std::move(items)}, {"layout", "A4_3x8"}};
}

QCoro::Task<> ShelfLabelsSession::printLabels(Json body) {
    const QPointer self{this};
    m_printing = true;
    m_savedTo.reset();
    m_failure.reset();
    emit printChanged();
    std::optional<QString> savedTo;
    std::optional<QString> failure;
    try {
        const QByteArray pdf = co_await m_state.api()->shelfLabelsPdf(std::move(body));
        // Once the session is gone, the user is no longer asked where to save.
        if (!self)
            co_return;
        savedTo = co_await m_save(pdf);
    } catch (const std::exception& error) {
        failure = errorText(error);
    }
    if (!self)
        co_return;
    m_printing = false;
    m_savedTo = std::move(savedTo);
    m_failure = std::move(failure);
    emit printChanged();
}

} // namespace brisklane
