#pragma once

#include "sessions/file_export.h"

#include <QObject>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

namespace brisklane {

/// One kind of export a screen offers: at most one at a time, its file saved where the user
/// says, and what the last one said (the path it went to, or why it failed).
class ExportRun : public QObject {
    Q_OBJECT
public:
    ExportRun(SaveBytes save, ExportTexts texts, QObject* parent = nullptr);

    bool isRunning() const { return m_running; }
    /// None before the first export, while one runs, and after one the user cancelled.
    const std::optional<QString>& said() const { return m_said; }

    /// Starts the download that `download` begins and saves its bytes; does nothing while an
    /// export runs.
    void start(std::function<QCoro::Task<QByteArray>()> download);

signals:
    void changed();

private:
    QCoro::Task<> run(std::function<QCoro::Task<QByteArray>()> download);

    SaveBytes m_save;
    ExportTexts m_texts;
    bool m_running = false;
    std::optional<QString> m_said;
};

} // namespace brisklane
