/*
 * Serves HTTP requests one after another on a plain or TLS connection. A head is gathered and
 * parsed, the route admits the body, the body is read and decoded, the handler runs and its answer
 * is written; then the next head is begun or the connection closes. Admission, handlers and
 * chunked providers run on request threads, and their results are posted back to the stream's
 * executor, which does the reading and writing. Each pending step holds a shared_ptr to the
 * connection, so a step that returns without starting another lets it be destroyed and its socket
 * closed.
 */
#pragma once

#include "transport/address_shares.h"
#include "transport/body_decoding.h"
#include "transport/connection_registry.h"
#include "transport/head_rules.h"
#include "transport/http_server.h"
#include "transport/request_target.h"
#include "transport/request_threads.h"
#include "transport/response_head.h"

#include <array>
#include <atomic>
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <cstdio>
#include <httplib.h>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

namespace brisklane::server::transport {

namespace asio = boost::asio;
namespace beast = boost::beast;
using tcp = asio::ip::tcp;

using PlainStream = beast::tcp_stream;
using TlsStream = beast::ssl_stream<beast::tcp_stream>;

/// What every connection of one server shares.
struct ServerParts {
    // These are references, so what they name must outlive the connections that use them.
    const RouteTable& routes;
    const ServerLimits& limits;
    const ServerHooks& hooks;
    RequestThreads& threads;
    AddressShares& bodyMemory;
    ConnectionRegistry& registry;
    const std::atomic<bool>& stopping;
};

/// Where a connection comes from and arrived.
struct Peer {
    std::string address;
    int port = 0;
    std::string localAddress;
    int localPort = 0;
};

/// One client's connection, from its first byte to its close: it reads each request whole on
/// the network threads, each part within its time, then has a request thread answer it.
template <typename Stream>
class Connection : public StoppableConnection,
                   public std::enable_shared_from_this<Connection<Stream>> {
public:
    Connection(Stream stream, const ServerParts& parts, std::unique_ptr<AddressShares::Share> place,
               Peer peer)
        : m_stream(std::move(stream))
        , m_parts(parts)
        , m_place(std::move(place))
        , m_peer(std::move(peer)) {
        // The registry gets a reference, not ownership; the destructor takes it out again before
        // the members go.
        m_parts.registry.add(*this);
    }

    ~Connection() override { m_parts.registry.remove(*this); }

    void start() {
        if constexpr (std::is_same_v<Stream, TlsStream>) {
            tcpLayer().expires_after(m_parts.limits.handshakeTime);
            m_stream.async_handshake(asio::ssl::stream_base::server,
                                     [self = this->shared_from_this()](beast::error_code ec) {
                                         // After a failed or timed-out handshake nothing else is
                                         // started, so the last shared_ptr goes and the connection
                                         // with it.
                                         if (ec)
                                             return;
                                         self->beginHead();
                                     });
        } else {
            beginHead();
        }
    }

    // Waiting for a request, part way through a head, or lingering after the last answer.
    void closeIfWaiting() override {
        // The constructor registers the connection before a shared_ptr owns it, and the destructor
        // removes it after the last one has gone; between those and the owned time there is
        // nothing to post to.
        const auto weak = this->weak_from_this();
        if (weak.expired())
            return;
        // Posted so that m_phase is read on the executor where it changes. The weak pointer keeps
        // this from prolonging the connection's life, and a Busy one is left to finish its answer.
        asio::post(m_stream.get_executor(), [weak] {
            if (const auto self = weak.lock(); self && self->m_phase != Phase::Busy)
                self->tcpLayer().close();
        });
    }

private:
    // Busy lasts from a complete head until its answer is written.
    enum class Phase { Waiting, Reading, Busy };

    beast::tcp_stream& tcpLayer() { return beast::get_lowest_layer(m_stream); }
    const ServerLimits& limits() const { return m_parts.limits; }

    // The fixed time plus one second for each full minBytesPerSecond, which must not be zero: with
    // a head time of 10 seconds and 1000 bytes a second, 5500 bytes get 10 + 5 = 15 seconds.
    std::chrono::seconds timeFor(std::size_t bytes) const {
        return limits().headTime + std::chrono::seconds(bytes / limits().minBytesPerSecond);
    }

    // 1. The head: read until its blank line, within the head's time from the connection's start
    // (or, on a kept-alive connection, the idle time and the head's time from the last answer),
    // no larger than the head's limit.
    void beginHead() {
        // Nothing was asked of a connection that starts (or goes on) after a stop: it just ends.
        if (m_parts.stopping) {
            tcpLayer().close();
            return;
        }
        m_phase = m_pending.empty() ? Phase::Waiting : Phase::Reading;
        // Set once for the whole head; the reads in readHead() do not renew it, so sending a byte
        // at a time gains a client nothing.
        tcpLayer().expires_after(m_served == 0 ? limits().headTime
                                               : limits().idleTime + limits().headTime);
        readHead();
    }

    void readHead() {
        const auto end = m_pending.find("\r\n\r\n", m_searchedTo);
        if (end != std::string::npos) {
            onHead(end + 4);
            return;
        }
        // The blank line may be split between two reads, so the last three bytes are searched
        // again: after 100 bytes without it, the next search starts at 97.
        m_searchedTo = m_pending.size() < 3 ? 0 : m_pending.size() - 3;
        if (m_pending.size() >= limits().maxHeadBytes) {
            refuseAndClose(431, "The request's headers are too large.");
            return;
        }
        if (!m_pending.empty())
            m_phase = Phase::Reading;
        // The string is grown to make room for the read, then cut back to what arrived. As its
        // size is below the limit here, there is always room for at least one byte.
        const std::size_t had = m_pending.size();
        m_pending.resize(std::min(had + 4096, limits().maxHeadBytes));
        m_stream.async_read_some(
            asio::buffer(m_pending.data() + had, m_pending.size() - had),
            [self = this->shared_from_this(), had](beast::error_code ec, std::size_t read) {
                self->m_pending.resize(had + read);
                if (ec)
                    return;
                self->readHead();
            });
    }

    void onHead(std::size_t headBytes) {
        m_phase = Phase::Busy;
        const std::string_view head(m_pending.data(), headBytes);
        // The raw text is checked before the parser sees it. No request exists yet at this point,
        // which refuseAndClose() allows for.
        if (const auto problem = headProblem(head)) {
            refuseAndClose(400, *problem);
            return;
        }
        m_parser.emplace();
        // Raised to the server's own limit, so the parser does not turn away a head that
        // readHead() accepted.
        m_parser->header_limit(static_cast<std::uint32_t>(limits().maxHeadBytes));
        // The parser compares a Content-Length with its body limit while still parsing the head.
        // The limit is lifted until readBody() sets the route's, so that the route can word the
        // refusal.
        m_parser->body_limit(std::numeric_limits<std::uint64_t>::max());
        beast::error_code ec;
        m_parser->put(asio::buffer(head.data(), head.size()), ec);
        // What came after the head (its body, or the next request) is read from here on.
        m_buffer.consume(m_buffer.size());
        const std::size_t rest = m_pending.size() - headBytes;
        // Copied out before m_pending is cleared; `head` points into that string and must not be
        // used afterwards.
        asio::buffer_copy(m_buffer.prepare(rest), asio::buffer(m_pending.data() + headBytes, rest));
        m_buffer.commit(rest);
        m_pending.clear();
        m_searchedTo = 0;
        if (ec || !m_parser->is_header_done()) {
            refuseAndClose(400, "The request could not be read.");
            return;
        }
        const auto& message = m_parser->get();
        const bool hasLength = message.find(beast::http::field::content_length) != message.end();
        const auto encoding = message.find(beast::http::field::transfer_encoding);
        // A length and a Transfer-Encoding together could disagree on where the body ends, and so
        // on where the next request starts.
        if (encoding != message.end() &&
            (hasLength || !beast::iequals(encoding->value(), "chunked"))) {
            refuseAndClose(400, "The request's Transfer-Encoding must be chunked alone.");
            return;
        }
        m_started = std::chrono::steady_clock::now();
        m_request = requestOf(message);
        m_route = m_parts.routes.find(*m_request);
        const bool hasBody = m_parser->chunked() || m_parser->content_length().value_or(0) > 0;
        // Without a body there is nothing left unread, so the connection can be kept. With one,
        // the table's unmatched admission runs first, and the 404 that follows closes the
        // connection.
        if (!m_route && !hasBody) {
            refuse(404, "There is nothing at this address.", false);
            return;
        }
        if (hasBody)
            admit();
        else
            handle();
    }

    std::unique_ptr<httplib::Request>
    requestOf(const beast::http::request<beast::http::string_body>& message) const {
        auto request = std::make_unique<httplib::Request>();
        request->method = std::string(message.method_string());
        request->target = std::string(message.target());
        request->version = message.version() == 10 ? "HTTP/1.0" : "HTTP/1.1";
        request->path = decodedPath(request->target);
        request->params = queryParams(request->target);
        // A field sent more than once stays as separate entries, since httplib keeps headers in a
        // multimap.
        for (const auto& field : message)
            request->headers.emplace(std::string(field.name_string()), std::string(field.value()));
        request->remote_addr = m_peer.address;
        request->remote_port = m_peer.port;
        request->local_addr = m_peer.localAddress;
        request->local_port = m_peer.localPort;
        return request;
    }

    // 2. Whether the body may be read, decided by the route from the head alone, on a request
    // thread since it may look up a sign-in.
    void admit() {
        // No read or write is pending while this runs, so the request thread has the request to
        // itself until it posts back.
        m_parts.threads.enqueue([self = this->shared_from_this()] {
            auto response = std::make_shared<httplib::Response>();
            std::optional<BodyAllowance> allowance;
            try {
                const Admission& admission = self->m_route
                                                 ? self->m_route->admission
                                                 : self->m_parts.routes.unmatchedAdmission();
                allowance = admission(*self->m_request, *response);
            } catch (...) {
                // The allowance stays empty after an exception, so the response filled in here
                // goes out just as a refusal by the route does.
                self->m_parts.hooks.failed(*self->m_request, *response, std::current_exception());
            }
            asio::post(self->m_stream.get_executor(), [self, response, allowance] {
                if (!allowance)
                    self->answer(response, true);
                else if (!self->m_route)
                    self->refuse(404, "There is nothing at this address.", true);
                else
                    self->readBody(*allowance);
            });
        });
    }

    // 3. The body, whole, within its time, no larger than the route takes once decoded.
    void readBody(const BodyAllowance& allowance) {
        m_allowance = allowance;
        const std::size_t declared = m_parser->content_length().value_or(0);
        // A chunked body declares no length and counts as 0 here; the parser's limit catches it
        // while it is read.
        if (declared > allowance.maxBytes) {
            refuse(413, allowance.tooLarge, true);
            return;
        }
        const bool encoded = m_request->has_header("Content-Encoding");
        // A plain body with a declared length holds just that much, while a chunked or encoded one
        // may grow to the maximum and reserves all of it. With a maximum of 10 MB, a 1 MB plain
        // body reserves 1 MB and a 1 MB gzip body 10 MB.
        const std::size_t held = encoded || m_parser->chunked() ? allowance.maxBytes : declared;
        // Callers who have shown who they are, and bodies up to smallBodyBytes, need no share. One
        // that is taken is held until answer().
        if (!allowance.callerShown && held > limits().smallBodyBytes) {
            m_share = m_parts.bodyMemory.take(m_peer.address, held);
            if (!m_share) {
                refuse(503, "The service is busy with other large requests; try again in a moment.",
                       true);
                return;
            }
        }
        // This counts bytes as they are sent; decodeBody() applies the same maximum to the decoded
        // ones.
        m_parser->body_limit(allowance.maxBytes);
        tcpLayer().expires_after(timeFor(m_parser->chunked() ? allowance.maxBytes : declared));
        // Such a client waits for this line before sending its body. It goes out only after the
        // checks above, so a refused body need not be sent at all, and the deadline just set
        // covers both this write and the body.
        if (beast::iequals(m_request->get_header_value("Expect"), "100-continue")) {
            asio::async_write(m_stream, asio::buffer(kContinue),
                              [self = this->shared_from_this()](beast::error_code ec, std::size_t) {
                                  if (!ec)
                                      self->readBodyBytes();
                              });
            return;
        }
        readBodyBytes();
    }

    void readBodyBytes() {
        // Takes what m_buffer already holds first, and leaves bytes beyond the body there for
        // onWritten() to find.
        beast::http::async_read(m_stream, m_buffer, *m_parser,
                                [self = this->shared_from_this()](
                                    beast::error_code ec, std::size_t) { self->onBody(ec); });
    }

    void onBody(beast::error_code ec) {
        if (ec == beast::http::error::body_limit) {
            refuseAndClose(413, m_allowance.tooLarge);
            return;
        }
        if (ec) {
            // After these errors no answer is tried and the connection simply ends; others, such
            // as a malformed chunk, still get a 400.
            if (ec != beast::error::timeout && ec != asio::error::eof &&
                ec != asio::error::connection_reset && ec != asio::error::operation_aborted)
                refuseAndClose(400, "The request's body could not be read.");
            return;
        }
        m_request->body = std::move(m_parser->get().body());
        switch (decodeBody(m_request->get_header_value("Content-Encoding"), m_request->body,
                           m_allowance.maxBytes)) {
        case Decoding::Done:
            handle();
            return;
        case Decoding::TooLarge:
            refuseAndClose(413, m_allowance.tooLarge);
            return;
        case Decoding::Damaged:
            refuseAndClose(400, "The request's body could not be decompressed.");
            return;
        case Decoding::Unsupported:
            refuseAndClose(415,
                           "The request's Content-Encoding is not supported: send it as it is, "
                           "or gzip.");
            return;
        }
    }

    // 4. The route's answer, made on a request thread.
    void handle() {
        // Lifts the body's deadline, so a slow handler is not cut off; answer() sets a new one.
        tcpLayer().expires_never();
        m_parts.threads.enqueue([self = this->shared_from_this()] {
            auto response = std::make_shared<httplib::Response>();
            try {
                // m_route is never null here: without a route, onHead() refuses a request that has
                // no body, and admit() one that has.
                self->m_route->handler(*self->m_request, *response);
                // httplib's status is -1 until a handler sets one.
                if (response->status == -1)
                    response->status = 200;
            } catch (...) {
                self->m_parts.hooks.failed(*self->m_request, *response, std::current_exception());
            }
            asio::post(self->m_stream.get_executor(),
                       [self, response] { self->answer(response, false); });
        });
    }

    void refuse(int status, const std::string& sentence, bool bodyUnread) {
        auto response = std::make_shared<httplib::Response>();
        m_parts.hooks.refuse(*response, status, sentence);
        answer(response, bodyUnread);
    }

    // A request that cannot be read to its end: there is no telling where the next would start.
    void refuseAndClose(int status, const std::string& sentence) {
        // A head refused before parsing has no request yet, but answer() passes one to the hook.
        // This one carries only the client's address, and its clock starts now.
        if (!m_request) {
            m_request = std::make_unique<httplib::Request>();
            m_request->remote_addr = m_peer.address;
            m_started = std::chrono::steady_clock::now();
        }
        refuse(status, sentence, true);
    }

    // 5. The answer, within its time; then the next request, or the close.
    void answer(const std::shared_ptr<httplib::Response>& response, bool close) {
        // Called while the request still exists and before anything is sent, so the time given
        // leaves out the sending.
        m_parts.hooks.answered(*m_request, *response, std::chrono::steady_clock::now() - m_started);
        // The parser is not done while a body is unread, which rules out reuse. The count rises
        // only if the earlier conditions hold: with requestsPerConnection at 3, the first two
        // answers keep the connection and the third closes it.
        m_keepAlive = !close && m_parser && m_parser->is_done() && m_parser->keep_alive() &&
                      ++m_served < limits().requestsPerConnection && !m_parts.stopping;
        m_request.reset();
        // Given back only after the request and its body are freed, and before the answer is sent,
        // so a client slow to read does not hold body memory.
        m_share.reset();
        m_parser.reset();
        // Asynchronous writes do not copy their buffers, so the response, head and pieces live in
        // members until the write ends.
        m_response = response;
        m_head = responseHead(*response, m_keepAlive);
        m_offset = 0;
        const std::size_t length =
            response->content_provider_ ? response->content_length_ : response->body.size();
        // For a body or a provider of known length this one deadline covers the whole answer;
        // sendChunk() sets a new one for each chunk.
        tcpLayer().expires_after(timeFor(m_head.size() + length));
        if (!response->content_provider_) {
            asio::async_write(m_stream,
                              std::array{asio::buffer(m_head), asio::buffer(response->body)},
                              [self = this->shared_from_this()](beast::error_code ec, std::size_t) {
                                  self->onWritten(ec);
                              });
            return;
        }
        asio::async_write(m_stream, asio::buffer(m_head),
                          [self = this->shared_from_this()](beast::error_code ec, std::size_t) {
                              if (ec)
                                  return;
                              self->writeProvided();
                          });
    }

    // An answer written as its provider gives it, a piece at a time.
    void writeProvided() {
        if (m_response->is_chunked_content_provider_) {
            makeChunk();
            return;
        }
        // Also ends an answer of length zero at once, without calling the provider.
        if (m_offset == m_response->content_length_) {
            onWritten({});
            return;
        }
        m_piece.clear();
        httplib::DataSink sink;
        sink.write = [this](const char* data, std::size_t length) {
            m_piece.append(data, length);
            return true;
        };
        sink.is_writable = [] { return true; };
        // At most 64 KiB is asked for at a time, so 150 KiB go as 64, 64 and 22. A provider may
        // give less, as the offset moves by what it really gave.
        const std::size_t wanted = std::min(kPieceBytes, m_response->content_length_ - m_offset);
        // The head has already promised a length, so closing early is the only way left to show
        // the failure.
        if (!m_response->content_provider_(m_offset, wanted, sink) || m_piece.empty()) {
            tcpLayer().close();
            return;
        }
        m_offset += m_piece.size();
        asio::async_write(m_stream, asio::buffer(m_piece),
                          [self = this->shared_from_this()](beast::error_code ec, std::size_t) {
                              if (!ec)
                                  self->writeProvided();
                          });
    }

    // A streamed answer's next piece is made on a request thread, since making it may read the
    // database, then sent as one chunk within its own time; the provider's done() ends the
    // answer with the last, empty chunk. A provider that fails or gives nothing without ending
    // closes the connection, so the client sees a cut answer, never a short one.
    void makeChunk() {
        m_parts.threads.enqueue([self = this->shared_from_this()] {
            // m_piece belongs to the request thread from here until the post below; the previous
            // chunk has been written by then.
            self->m_piece.clear();
            bool done = false;
            httplib::DataSink sink;
            sink.write = [&self](const char* data, std::size_t length) {
                self->m_piece.append(data, length);
                return true;
            };
            sink.is_writable = [] { return true; };
            sink.done = [&done] { done = true; };
            bool made = false;
            try {
                // The total length is unknown, so 0 is passed and the provider decides how much to
                // write.
                made = self->m_response->content_provider_(self->m_offset, 0, sink);
            } catch (...) {
                made = false;
            }
            made = made && (done || !self->m_piece.empty());
            asio::post(self->m_stream.get_executor(),
                       [self, made, done] { self->sendChunk(made, done); });
        });
    }

    void sendChunk(bool made, bool done) {
        if (!made) {
            tcpLayer().close();
            return;
        }
        // Counts the provider's own bytes, so it must come before the chunk framing is added.
        m_offset += m_piece.size();
        std::string framed;
        // A chunk of size zero means the end, so an empty piece gets no frame. A last piece
        // "hello" becomes "5\r\nhello\r\n0\r\n\r\n".
        if (!m_piece.empty()) {
            char size[20];
            // Chunk sizes are hexadecimal: 26 bytes give "1a". Sixteen digits, the line end and
            // the terminator take 19 of the 20 characters.
            std::snprintf(size, sizeof size, "%zx\r\n", m_piece.size());
            framed = size + m_piece + "\r\n";
        }
        if (done)
            framed += "0\r\n\r\n";
        m_piece = std::move(framed);
        tcpLayer().expires_after(timeFor(m_piece.size()));
        asio::async_write(
            m_stream, asio::buffer(m_piece),
            [self = this->shared_from_this(), done](beast::error_code ec, std::size_t) {
                if (ec)
                    return;
                if (done)
                    self->onWritten({});
                else
                    self->makeChunk();
            });
    }

    void onWritten(beast::error_code ec) {
        // Lets go of the provider and what it holds, whether or not the write succeeded.
        m_response.reset();
        if (ec)
            return;
        if (!m_keepAlive) {
            closeGracefully();
            return;
        }
        // Whatever came after this request (the next one, sent early) is read first.
        const auto waiting = m_buffer.data();
        // Copied before the buffer is consumed. If a whole head is already here, readHead() finds
        // it without reading from the socket.
        m_pending.assign(static_cast<const char*>(waiting.data()), waiting.size());
        m_buffer.consume(m_buffer.size());
        beginHead();
    }

    // Closes after an answer. A client still sending (a body that was refused unread) would get
    // a reset that can destroy the answer in flight, so what it sends is read and dropped for a
    // moment after the close is announced.
    void closeGracefully() {
        // Waiting again, so closeIfWaiting() can cut the linger short.
        m_phase = Phase::Waiting;
        tcpLayer().expires_after(m_parts.stopping ? kStoppingLingerTime : kLingerTime);
        if constexpr (std::is_same_v<Stream, TlsStream>) {
            // TLS announces its own end first; whether or not that works, linger() then shuts down
            // the sending side of the socket.
            m_stream.async_shutdown(
                [self = this->shared_from_this()](beast::error_code) { self->linger(); });
        } else {
            linger();
        }
    }

    void linger() {
        beast::error_code ignored;
        tcpLayer().socket().shutdown(tcp::socket::shutdown_send, ignored);
        // Made only on the first round, so connections that are not closing do not carry the
        // buffer.
        if (!m_drain)
            m_drain = std::make_unique<std::array<char, 4096>>();
        // Reads below TLS, since the bytes are dropped undeciphered. The deadline from
        // closeGracefully() covers all rounds together, so a client that keeps sending cannot
        // stretch it; the client's own close ends the loop sooner.
        tcpLayer().async_read_some(asio::buffer(*m_drain), [self = this->shared_from_this()](
                                                               beast::error_code ec, std::size_t) {
            if (!ec)
                self->linger();
        });
    }

    static constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
    static constexpr std::size_t kPieceBytes = 64 * 1024;
    static constexpr std::chrono::seconds kLingerTime{5};
    // While the server stops, an answer's sender gets a moment to read it, not the whole linger.
    static constexpr std::chrono::milliseconds kStoppingLingerTime{200};

    Stream m_stream;
    const ServerParts& m_parts;
    // Never read, only held: its destruction gives the connection's place back.
    std::unique_ptr<AddressShares::Share> m_place;
    Peer m_peer;
    Phase m_phase = Phase::Waiting;

    std::string m_pending; // bytes of the next head as they arrive
    std::size_t m_searchedTo = 0;
    beast::flat_buffer m_buffer; // bytes after the head
    std::optional<beast::http::request_parser<beast::http::string_body>> m_parser;
    std::unique_ptr<httplib::Request> m_request;
    const Route* m_route = nullptr;
    BodyAllowance m_allowance;
    std::unique_ptr<AddressShares::Share> m_share;
    std::chrono::steady_clock::time_point m_started;
    // Answers after which the connection was kept; once above zero, beginHead() adds the idle
    // time.
    std::size_t m_served = 0;

    bool m_keepAlive = false;
    std::shared_ptr<httplib::Response> m_response;
    std::string m_head;
    std::string m_piece;
    std::size_t m_offset = 0;
    std::unique_ptr<std::array<char, 4096>> m_drain;
};

} // namespace brisklane::server::transport
