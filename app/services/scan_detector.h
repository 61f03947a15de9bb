#pragma once

#include <QString>
#include <chrono>
#include <optional>

namespace brisklane {

/// Tells a keyboard-wedge scanner's burst from human typing by timing alone: characters less
/// than 60 ms apart build one code, a longer pause starts a new one, Enter hands the code over.
class ScanDetector {
public:
    using Clock = std::chrono::steady_clock;
    /// A pause longer than this (strictly) starts a new code.
    static constexpr std::chrono::microseconds maxGap{60'000};
    /// A code shorter than this is typing, not a scan.
    static constexpr qsizetype minLength = 4;

    /// One key-down event with its character text (empty for keys such as Shift), at the time the
    /// key was pressed; a time earlier than the last key's starts a new code. For Enter,
    /// gives the collected text, whatever its length, and empties the buffer; otherwise none.
    std::optional<QString> keyDown(bool isEnter, const QString& text, Clock::time_point now);

    const QString& buffer() const { return m_buffer; }

private:
    QString m_buffer;
    std::optional<Clock::time_point> m_lastKey;
};

} // namespace brisklane
