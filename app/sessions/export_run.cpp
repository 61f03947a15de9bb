/*
 * Runs one export at a time around exportFile, emitting changed() once when it starts and once
 * when its outcome is stored.
 */
#include "sessions/export_run.h"

#include <QPointer>

namespace brisklane {

ExportRun::ExportRun(SaveBytes save, ExportTexts texts, QObject* parent)
    : QObject(parent)
    , m_save(std::move(save))
    , m_texts(std::move(texts)) {}

void ExportRun::start(std::function<QCoro::Task<QByteArray>()> download) {
    if (!m_running)
        run(std::move(download));
}

QCoro::Task<> ExportRun::run(std::function<QCoro::Task<QByteArray>()> download) {
    const QPointer self{this};
    m_running = true;
    m_said.reset();
    emit changed();
    const std::optional<QString> said = co_await exportFile(download(), m_save, m_texts);
    // The session owning this run may be gone once the wait ends, so members are touched only
    // after this check.
    if (!self)
        co_return;
    m_said = said;
    m_running = false;
    emit changed();
}

} // namespace brisklane
