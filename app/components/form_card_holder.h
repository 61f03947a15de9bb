#pragma once

#include "components/form_card.h"
#include "models/form_session.h"

#include <QObject>
#include <QPointer>
#include <cstddef>
#include <functional>
#include <type_traits>

class QVBoxLayout;

namespace brisklane {

/// Keeps an open form's card at one place of a page's column: the card is made when the form
/// opens, made afresh when another form opens in its place (so every input starts from the new
/// values), shown again at every change of the form, and dropped when the form closes.
class FormCardHolder : public QObject {
    Q_OBJECT
public:
    /// `make` builds the card and connects its inputs; `show` shows the session's form on it.
    template <typename Form, typename Make, typename Show>
    FormCardHolder(const FormSession<Form>& session, QVBoxLayout* column, int index, Make make,
                   Show show, QObject* parent)
        : FormCardHolder(session, column, index, parent) {
        using Card = std::remove_pointer_t<std::invoke_result_t<Make>>;
        m_isOpen = [&session] { return session.isOpen(); };
        m_make = std::move(make);
        m_show = [show = std::move(show)](FormCard* card) { show(*static_cast<Card*>(card)); };
    }

    /// The card while the form is open, else null.
    FormCard* card() const { return m_card; }

    /// Shows the form again, for what the card shows beside it (a currency symbol, say).
    void update();

private:
    FormCardHolder(const FormProgress& progress, QVBoxLayout* column, int index, QObject* parent);
    void drop();

    QVBoxLayout* m_column;
    int m_index;
    std::function<bool()> m_isOpen;
    std::function<FormCard*()> m_make;
    std::function<void(FormCard*)> m_show;
    QPointer<FormCard> m_card;
};

/// The holder of a list session's add-form: a fresh `Card` whose edits go to the session's form,
/// "Save" to the session's save() and "Cancel" closes the form; `setUp` connects what else the
/// card reports.
template <typename Card, typename Session, typename Show, typename SetUp = std::nullptr_t>
FormCardHolder* holdListForm(Session& session, QVBoxLayout* column, int index, Show show,
                             QObject* screen, SetUp setUp = nullptr) {
    auto& form = session.form();
    using Form = std::remove_cvref_t<decltype(*form.form())>;
    const auto make = [&session, &form, setUp = std::move(setUp)] {
        auto* card = new Card;
        QObject::connect(card, &Card::edited, &form, &FormSession<Form>::edit);
        QObject::connect(card, &FormCard::saveClicked, &form, [&session] { session.save(); });
        QObject::connect(card, &FormCard::cancelClicked, &form, &FormSession<Form>::close);
        if constexpr (!std::is_null_pointer_v<SetUp>)
            setUp(card);
        return card;
    };
    return new FormCardHolder(form, column, index, make, std::move(show), screen);
}

} // namespace brisklane
