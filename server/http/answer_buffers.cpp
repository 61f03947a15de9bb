/*
 * Recycles answer strings so that later answers can reuse memory already allocated. A taken buffer
 * comes back through its shared_ptr's deleter once the last holder lets go.
 */
#include "http/answer_buffers.h"

namespace brisklane::server::http {

AnswerBuffers::AnswerBuffers() {
    // Giving back never allocates.
    m_free.reserve(kept);
}

std::shared_ptr<std::string> AnswerBuffers::take() {
    std::unique_ptr<std::string> buffer;
    {
        const std::lock_guard lock(m_mutex);
        if (!m_free.empty()) {
            buffer = std::move(m_free.back());
            m_free.pop_back();
        }
    }
    if (!buffer)
        buffer = std::make_unique<std::string>();
    // Clearing drops the old text but in practice keeps the capacity.
    buffer->clear();
    // The deleter captures this, so the pool must outlive every buffer it hands out.
    return {buffer.release(), [this](std::string* taken) { giveBack(taken); }};
}

void AnswerBuffers::giveBack(std::string* buffer) {
    std::unique_ptr<std::string> owned(buffer);
    const std::lock_guard lock(m_mutex);
    // A buffer beyond the limit is freed by owned, after the lock is released.
    if (m_free.size() < kept)
        m_free.push_back(std::move(owned));
}

} // namespace brisklane::server::http
