/*
 * Keeps the category list in step with the service by loading it again after each successful
 * addition or deletion, without editing it locally. Constructing the session sends nothing, so the
 * list is empty until a load succeeds. Only a failed addition is reported, through refused();
 * failed loads and deletions are silent.
 */
#include "sessions/categories_session.h"

#include "api/api_client.h"
#include "api/error_text.h"
#include "models/record_list.h"
#include "state/app_state.h"

namespace brisklane {

CategoriesSession::CategoriesSession(AppState& state, QObject* parent)
    : QObject(parent)
    , m_state(state) {}

void CategoriesSession::load() {
    loadCategories();
}

QCoro::Task<> CategoriesSession::loadCategories() {
    const QPointer self{this};
    try {
        const Json answer = co_await m_state.api()->listCategories();
        if (!self)
            co_return;
        m_categories = recordsFrom<Category>(answer, "categories");
        emit changed();
    } catch (const std::exception&) {
        // A failed load leaves the list as it was.
    }
}

void CategoriesSession::add(const QString& typed) {
    const QString name = typed.trimmed();
    if (!name.isEmpty())
        createCategory(name);
}

QCoro::Task<> CategoriesSession::createCategory(QString name) {
    const QPointer self{this};
    try {
        co_await m_state.api()->createCategory(name);
        if (!self)
            co_return;
        // Emitted before the reload, so the input can be cleared without waiting for the list.
        emit added();
        // loadCategories catches its own errors, so a failed reload is not mistaken for a refused
        // name.
        co_await loadCategories();
    } catch (const std::exception& error) {
        if (self)
            emit refused(errorText(error));
    }
}

void CategoriesSession::remove(const Category& category) {
    removeCategory(category.id);
}

// Takes the id by value: the category passed to remove() may be an element of the list that the
// reload replaces.
QCoro::Task<> CategoriesSession::removeCategory(QString id) {
    const QPointer self{this};
    try {
        co_await m_state.api()->deleteCategory(id);
        if (!self)
            co_return;
        co_await loadCategories();
    } catch (const std::exception&) {
        // A failed delete leaves the list as it was.
    }
}

} // namespace brisklane
