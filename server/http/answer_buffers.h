#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace brisklane::server::http {

/// Text buffers for answers of megabytes, kept between requests: touching the fresh pages of a
/// new buffer costs more than writing the text into it. At most a few are kept, so a burst of
/// large answers at once does not hold its memory for good.
class AnswerBuffers {
public:
    static constexpr std::size_t kept = 2;

    AnswerBuffers();

    /// An empty buffer that comes back to the pool when its last holder lets go of it.
    std::shared_ptr<std::string> take();

private:
    void giveBack(std::string* buffer);

    std::mutex m_mutex;
    std::vector<std::unique_ptr<std::string>> m_free;
};

} // namespace brisklane::server::http
