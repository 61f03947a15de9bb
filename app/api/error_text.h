#pragma once

#include <QString>
#include <exception>

namespace brisklane {

/// The text a screen shows for a failed action: the service's message for a refusal, the network
/// layer's text otherwise.
QString errorText(const std::exception& error);

} // namespace brisklane
