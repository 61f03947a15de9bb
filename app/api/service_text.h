#pragma once

#include <QString>
#include <cstddef>
#include <string_view>

namespace brisklane {

/// The most UTF-8 bytes the till keeps of a text from the service (a name, a note, a refusal):
/// far beyond any real one, and short enough to lay out within a frame. Pictures sent as data
/// URLs are not texts and are kept whole.
inline constexpr std::size_t kLongestServiceText = 16 * 1024;

/// A text from the service as the till keeps it: beyond kLongestServiceText it is cut at the
/// last whole character within the limit and ends with "…".
QString serviceText(std::string_view utf8);

} // namespace brisklane
