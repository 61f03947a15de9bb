#include "services/scan_detector.h"

#include <utility>

namespace brisklane {

std::optional<QString> ScanDetector::keyDown(bool isEnter, const QString& text,
                                             Clock::time_point now) {
    // A time before the last key (another clock's stamp) starts a new code too.
    const bool gap = !m_lastKey || now < *m_lastKey || now - *m_lastKey > maxGap;
    m_lastKey = now;
    if (isEnter)
        return std::exchange(m_buffer, QString());
    if (!text.isEmpty()) {
        if (gap)
            m_buffer.clear();
        m_buffer += text;
    }
    return std::nullopt;
}

} // namespace brisklane
