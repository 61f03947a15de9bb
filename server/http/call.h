#pragma once

#include "activity/activity_log.h"
#include "auth/account.h"
#include "core/json.h"

#include <functional>
#include <optional>
#include <string>

namespace httplib {
struct Request;
struct Response;
} // namespace httplib

namespace brisklane::server::http {

/// One request as a route handler sees it, after the access guard let it through.
class Call {
public:
    Call(const httplib::Request& request, httplib::Response& response,
         std::optional<auth::Principal> principal);

    /// The signed-in account; only on routes that need a sign-in.
    const auth::Principal& principal() const;
    /// The principal as the activity log records it, with this till's id.
    activity::Actor actor() const;
    /// The "x-terminal-id" header, when sent.
    std::optional<std::string> terminalId() const;
    /// The address the request came from, as the connection gives it (never a header, which the
    /// client could write).
    const std::string& clientAddress() const;

    /// A request header, or the empty text.
    std::string header(const char* name) const;
    /// The body as a JSON object; malformed JSON or another kind is refused with BadInput.
    Json body() const;
    /// The body as it came, for routes that take bytes.
    const std::string& rawBody() const;
    /// A query parameter, or the empty text.
    std::string query(const char* name) const;
    /// The n-th capture of the route's pattern (1 is the first).
    std::string pathPart(std::size_t n) const;

    void reply(const Json& object, int status = 200);
    /// Answers with the JSON text that `write` appends to an empty text: for answers of
    /// megabytes, too large to build as Json. The text's buffer serves later answers again.
    void replyJsonText(const std::function<void(std::string& out)>& write, int status = 200);

    /// Answers with a file's bytes, offered for saving under `fileName`.
    void replyFile(std::string bytes, const std::string& mediaType, const std::string& fileName);
    /// Answers with a file made piece by piece as the client takes it, offered for saving under
    /// `fileName`, so that a file of any size never sits in memory whole. `next` appends the next
    /// piece to an empty text and says whether more follow; it runs on a request thread once
    /// this handler has returned, so it owns what it reads (a database lease only while it makes
    /// a piece). A piece that throws cuts the answer off.
    void replyStream(const std::string& mediaType, const std::string& fileName,
                     std::function<bool(std::string& piece)> next);

private:
    const httplib::Request& m_request;
    httplib::Response& m_response;
    std::optional<auth::Principal> m_principal;
};

} // namespace brisklane::server::http
