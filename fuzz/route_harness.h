#pragma once

#include <string_view>

namespace brisklane::fuzz {

/// Starts the service's routes over, registered through its own router, on a fresh copy of a
/// prepared database: one business with its owner signed in and one record of each kind
/// (prepared on the first call).
void restartRoutes();

/// Sends one request written as in HTTP (request line, header lines, an empty line, the body)
/// to the route whose pattern matches, as the owner unless it names its own Authorization.
/// "{product}", "{room}", … anywhere in the request stand for the prepared records' ids. Gives the
/// answer's status (404 when no route matches). A handler's exception passes through.
int sendToRoutes(std::string_view request);

} // namespace brisklane::fuzz
