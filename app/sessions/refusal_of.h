#pragma once

#include "api/json_fwd.h"

#include <QPointer>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace brisklane {

/// Awaits a step's request: gives the sentence it was refused with, or none once it went through.
QCoro::Task<std::optional<QString>> refusalOf(QCoro::Task<Json> request);

/// A step of `session` that may be refused: its refusal goes out through the session's
/// refused(), else the session loads again with `reload`. Nothing happens once it is gone.
template <typename Session>
QCoro::Task<> refusedOrReloaded(Session* session, QCoro::Task<Json> request,
                                QCoro::Task<> (Session::*reload)()) {
    const QPointer<Session> self{session};
    const std::optional<QString> refusal = co_await refusalOf(std::move(request));
    if (!self)
        co_return;
    if (refusal)
        emit self->refused(*refusal);
    else
        co_await (self->*reload)();
}

} // namespace brisklane
