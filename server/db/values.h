#pragma once

#include "core/json.h"

#include <optional>
#include <soci/soci.h>
#include <string>

namespace brisklane::server::db {

/// A text column that may be NULL, bound or read with its indicator.
struct NullableText {
    std::string value;
    soci::indicator indicator = soci::i_null;

    NullableText() = default;
    explicit NullableText(const std::optional<std::string>& text)
        : value(text.value_or(std::string()))
        , indicator(text ? soci::i_ok : soci::i_null) {}

    bool isNull() const { return indicator != soci::i_ok; }
    Json json() const { return isNull() ? Json(nullptr) : Json(value); }
    std::optional<std::string> optional() const {
        return isNull() ? std::nullopt : std::optional<std::string>(value);
    }
};

// Binding goes through soci::use(text.value, text.indicator) at the call site: soci::use keeps a
// reference to a temporary that would not outlive a helper function.
inline auto into(NullableText& text) {
    return soci::into(text.value, text.indicator);
}

} // namespace brisklane::server::db
