#pragma once

#include <QEventLoop>
#include <QTimer>
#include <exception>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <stdexcept>
#include <type_traits>

namespace brisklane::testing {

/// Runs a task to its end inside an event loop of its own, with a time limit (QCoro::waitFor
/// can hang when a task throws). Gives the task's value or rethrows its exception.
template <typename T> struct TaskOutcome {
    std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> value{};
    std::exception_ptr error;
    bool done = false;
    QEventLoop loop;
};

template <typename T>
QCoro::Task<> driveTask(QCoro::Task<T> task, std::shared_ptr<TaskOutcome<T>> outcome) {
    try {
        if constexpr (std::is_void_v<T>)
            co_await task;
        else
            outcome->value = co_await task;
    } catch (...) {
        outcome->error = std::current_exception();
    }
    outcome->done = true;
    outcome->loop.quit();
}

template <typename T> T awaitTask(QCoro::Task<T> task, int timeoutMs = 30000) {
    auto outcome = std::make_shared<TaskOutcome<T>>();
    const QCoro::Task<> running = driveTask(std::move(task), outcome);
    if (!outcome->done) {
        QTimer::singleShot(timeoutMs, &outcome->loop, [outcome] { outcome->loop.quit(); });
        outcome->loop.exec();
    }
    if (!outcome->done)
        throw std::runtime_error("the task did not finish in time");
    if (outcome->error)
        std::rethrow_exception(outcome->error);
    if constexpr (!std::is_void_v<T>)
        return std::move(*outcome->value);
}

/// The exception of type E that the task ends with; none when it succeeds. Other kinds propagate.
template <typename E, typename T>
std::optional<E> awaitError(QCoro::Task<T> task, int timeoutMs = 30000) {
    try {
        awaitTask(std::move(task), timeoutMs);
    } catch (const E& error) {
        return error;
    }
    return std::nullopt;
}

} // namespace brisklane::testing
