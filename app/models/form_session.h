#pragma once

#include "api/error_text.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

namespace brisklane {

/// What an open form has besides its values: the error shown with it, and whether it is being
/// saved. Tells its card through changed().
class FormProgress : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    const std::optional<QString>& error() const { return m_error; }
    bool isSaving() const { return m_saving; }

    void clearError() {
        m_error.reset();
        emit changed();
    }
    /// Shows why the form cannot be sent, for a check the form cannot make alone.
    void refuse(QString problem) {
        m_error = std::move(problem);
        emit changed();
    }

signals:
    void changed();
    /// A form was opened in place of any open one: what showed the old one starts afresh.
    void opened();

protected:
    std::optional<QString> m_error;
    bool m_saving = false;
};

/// A form while it is open, without a widget: its values as typed and their progress. save() is
/// the one save step of every form: the form's own check (its validationError(), when it has
/// one), then the call that sends it; the form closes once the call went through and keeps its
/// values with the call's error otherwise. The last error stays, through closing and opening,
/// until the next save or clearError(). Lives as long as the screen or state that owns it.
template <typename Form> class FormSession : public FormProgress {
public:
    using Send = std::function<QCoro::Task<>(const Form&)>;
    using FormProgress::FormProgress;

    const std::optional<Form>& form() const { return m_form; }
    bool isOpen() const { return m_form.has_value(); }

    /// For a form that is always shown (a settings card): a save keeps it open with its values.
    void stayOpenWhenSaved() { m_staysOpen = true; }

    /// Opens the form with these values in place of any open one.
    void open(Form form = {}) {
        m_form = std::move(form);
        m_saving = false;
        emit opened();
        emit changed();
    }
    /// The values as the user now has them; nothing while the form is closed.
    void edit(Form form) {
        if (!m_form)
            return;
        m_form = std::move(form);
        emit changed();
    }
    void close() {
        m_form.reset();
        m_saving = false;
        emit changed();
    }
    /// Checks and sends the form, once at a time; gives whether it was saved. `send` is awaited
    /// by reference: the caller keeps it until this ends.
    QCoro::Task<bool> save(const Send& send) {
        if (!m_form || m_saving)
            co_return false;
        const QPointer<FormProgress> self{this};
        const Form form = *m_form;
        m_error.reset();
        if constexpr (requires { form.validationError(); })
            m_error = form.validationError();
        if (m_error) {
            emit changed();
            co_return false;
        }
        m_saving = true;
        emit changed();
        std::optional<QString> failure;
        try {
            co_await send(form);
        } catch (const std::exception& error) {
            failure = errorText(error);
        }
        if (!self)
            co_return false;
        m_saving = false;
        m_error = failure;
        if (!failure && !m_staysOpen)
            m_form.reset();
        emit changed();
        co_return !failure;
    }

private:
    std::optional<Form> m_form;
    bool m_staysOpen = false;
};

} // namespace brisklane
