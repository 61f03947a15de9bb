/*
 * Gives route handlers their view of an httplib request and writes their answers into the
 * response. Readers take from the request and the admitted principal; body() refuses bad input by
 * throwing. The reply methods either store the whole answer at once or leave a provider that
 * httplib calls after the handler has returned, so a provider must own all it uses.
 */
#include "http/call.h"

#include "common/bounded_json.h"
#include "core/json_text.h"
#include "core/refusal.h"
#include "core/text.h"
#include "http/answer_buffers.h"

#include <httplib.h>
#include <stdexcept>

namespace brisklane::server::http {

Call::Call(const httplib::Request& request, httplib::Response& response,
           std::optional<auth::Principal> principal)
    : m_request(request)
    , m_response(response)
    , m_principal(std::move(principal)) {}

// Throws logic_error, not a refusal: reaching it without a principal is a mistake in the route's
// access rule, not in the request.
const auth::Principal& Call::principal() const {
    if (!m_principal)
        throw std::logic_error("A route that reads the principal is open to anyone.");
    return *m_principal;
}

activity::Actor Call::actor() const {
    const auto& account = principal().account;
    return {account.tenantId, account.id, account.name, terminalId()};
}

// Kept in the activity log, whose text columns take only UTF-8.
std::optional<std::string> Call::terminalId() const {
    // An empty header counts as not sent.
    const auto& id = m_request.get_header_value("x-terminal-id");
    return id.empty() ? std::nullopt : std::optional<std::string>(withValidUtf8(id));
}

const std::string& Call::clientAddress() const {
    return m_request.remote_addr;
}

std::string Call::header(const char* name) const {
    return m_request.get_header_value(name);
}

const std::string& Call::rawBody() const {
    return m_request.body;
}

// Far beyond any body the till sends (a sale's lines, a settings page), and small enough that
// the values of a body at the size limit take a few megabytes once read.
constexpr JsonLimits kBodyLimits{.maxDepth = 32, .maxMembers = 1'000, .maxValues = 200'000};

// The limits are repeated in the messages by hand, so change both together. Valid JSON such as
// [1,2] passes the switch and is refused afterwards for not being an object.
Json Call::body() const {
    BoundedJson body = parseBoundedJson(m_request.body, kBodyLimits);
    switch (body.problem) {
    case JsonProblem::None:
        break;
    case JsonProblem::Syntax:
        throw badInput("The request body is not valid JSON.");
    case JsonProblem::TooDeep:
        throw badInput("The request body nests deeper than 32 levels.");
    case JsonProblem::TooManyMembers:
        throw badInput("The request body has an object with more than 1,000 members.");
    case JsonProblem::TooManyValues:
        throw badInput("The request body holds more than 200,000 values.");
    }
    if (!body.value.is_object())
        throw badInput("The request body must be a JSON object.");
    return std::move(body.value);
}

std::string Call::query(const char* name) const {
    return m_request.get_param_value(name);
}

// Capture 0 is the whole match: for "/api/sales/42/void", 1 gives "42". A number past the last
// capture gives an empty text.
std::string Call::pathPart(std::size_t n) const {
    return m_request.matches[n].str();
}

void Call::reply(const Json& object, int status) {
    m_response.status = status;
    m_response.set_content(answerText(object), "application/json; charset=utf-8");
}

void Call::replyFile(std::string bytes, const std::string& mediaType, const std::string& fileName) {
    m_response.status = 200;
    m_response.set_header("Content-Disposition", "attachment; filename=\"" + fileName + "\"");
    m_response.body = std::move(bytes);
    m_response.set_header("Content-Type", mediaType);
}

void Call::replyStream(const std::string& mediaType, const std::string& fileName,
                       std::function<bool(std::string& piece)> next) {
    m_response.status = 200;
    m_response.set_header("Content-Disposition", "attachment; filename=\"" + fileName + "\"");
    // Sent in chunks because the total size is not known when the headers go out.
    m_response.set_chunked_content_provider(
        mediaType, [next = std::move(next)](std::size_t, httplib::DataSink& sink) {
            std::string piece;
            const bool more = next(piece);
            // A zero-length chunk ends a chunked body, so an empty piece is skipped and the next
            // call goes on.
            if (!piece.empty())
                sink.write(piece.data(), piece.size());
            // Checked after the write, so the last piece may still carry text.
            if (!more)
                sink.done();
            return true;
        });
}

void Call::replyJsonText(const std::function<void(std::string& out)>& write, int status) {
    // One pool for all requests, created on first use.
    static AnswerBuffers buffers;
    auto text = buffers.take();
    // Runs before the response is touched: if it throws, no half-made answer is set and the buffer
    // goes back to the pool.
    write(*text);
    m_response.status = status;
    // httplib sends straight from the text, which the provider holds until the response goes.
    m_response.set_content_provider(
        text->size(), "application/json; charset=utf-8",
        [text](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
            // May be called several times for one answer, each time for the stretch starting at
            // offset.
            return sink.write(text->data() + offset, length);
        });
}

} // namespace brisklane::server::http
