#pragma once

#include "models/form_session.h"
#include "sessions/loaded_list.h"

#include <functional>
#include <utility>

namespace brisklane {

/// A list of records with the form that adds one, as the manager screens keep them: the list
/// loaded on request, the form saved and then the list loaded again, and changes to one record
/// (a removal, a switch) each followed by a load. A failed change leaves the list as it was,
/// without a word; a failed save shows in the form, which stays open as typed.
template <typename Record, typename Form> class RecordListSession : public LoadedList<Record> {
public:
    /// Asks the service for the records.
    using Request = std::function<QCoro::Task<Json>()>;
    using Send = typename FormSession<Form>::Send;
    using Change = std::function<QCoro::Task<>()>;

    /// `list` asks for the records, which its answer holds under `key`; `create` sends a form.
    RecordListSession(Request list, const char* key, Send create, QObject* parent = nullptr)
        : LoadedList<Record>(key, parent)
        , m_list(std::move(list))
        , m_create(std::move(create)) {}

    FormSession<Form>& form() { return m_form; }
    const FormSession<Form>& form() const { return m_form; }

    void refresh() { LoadedList<Record>::load(m_list()); }
    /// Sends the open form; once it is saved, loads the list again.
    void save() { saveForm(); }
    /// Runs the change, then loads the list again.
    void change(Change call) { changeThenLoad(std::move(call)); }

private:
    QCoro::Task<> saveForm() {
        const QPointer<ListProgress> self{this};
        const bool saved = co_await m_form.save(m_create);
        if (self && saved)
            co_await LoadedList<Record>::load(m_list());
    }

    QCoro::Task<> changeThenLoad(Change call) {
        const QPointer<ListProgress> self{this};
        bool done = false;
        try {
            co_await call();
            done = true;
        } catch (const std::exception&) {
            // The list stays as it was.
        }
        if (self && done)
            co_await LoadedList<Record>::load(m_list());
    }

    Request m_list;
    Send m_create;
    FormSession<Form> m_form;
};

} // namespace brisklane
