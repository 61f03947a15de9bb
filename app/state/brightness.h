#pragma once

namespace brisklane {

/// Light or dark: what the theme is built for.
enum class Brightness { Light, Dark };

} // namespace brisklane
