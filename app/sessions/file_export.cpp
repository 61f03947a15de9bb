/*
 * Chains a download into a save and folds the outcome into one line of text, with a failure of
 * either step ending in the same message.
 */
#include "sessions/file_export.h"

#include "api/error_text.h"

namespace brisklane {

QCoro::Task<std::optional<QString>> exportFile(QCoro::Task<QByteArray> download, SaveBytes save,
                                               ExportTexts texts) {
    std::optional<QString> said;
    try {
        const QByteArray bytes = co_await download;
        const std::optional<QString> path = co_await save(bytes);
        // No path means the user cancelled, so said stays empty.
        if (path)
            said = texts.saved + *path;
    } catch (const std::exception& error) {
        said = texts.failed + errorText(error);
    }
    co_return said;
}

} // namespace brisklane
