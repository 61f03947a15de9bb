/*
 * Applies a JSON body to a printer row and returns the row ready to store, or throws a refusal.
 * Members are first copied over one by one, then the merged whole is checked, so creating from an
 * empty row and changing a stored one obey the same rules. The connection type decides which
 * address fields survive.
 */
#include "printers/printer_form.h"

#include "common/wire_texts.h"
#include "core/json_fields.h"
#include "core/refusal.h"
#include "core/text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace brisklane::server::printers {

namespace {

constexpr std::array<std::string_view, 6> kMembers{"name", "type",    "host",
                                                   "port", "address", "isDefault"};
constexpr double kMaxPort = 65535;

std::optional<int> portMember(const Json& body) {
    const Json& port = body.at("port");
    if (port.is_null())
        return std::nullopt;
    if (port.is_number()) {
        const double value = port.get<double>();
        // 9100.0 passes and 9100.5 does not. The range is tested before the cast, so a huge number
        // never reaches the conversion to int.
        if (std::floor(value) == value && value >= 1 && value <= kMaxPort)
            return static_cast<int>(value);
    }
    throw badInput("The port (\"port\") must be a whole number from 1 to 65535.");
}

// Trimmed, and none when nothing is left.
std::optional<std::string> trimmedOrNone(const std::optional<std::string>& text) {
    std::string value = trimmed(text.value_or(std::string()));
    return value.empty() ? std::nullopt : std::optional<std::string>(std::move(value));
}

// A host goes into log lines and socket calls as it is: one word of printable characters.
bool isOneWord(std::string_view text) {
    return std::ranges::none_of(text, [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        // The unsigned byte matters: where char is signed, bytes from 0x80 up would be negative
        // and count as control characters. Empty text passes, so the caller checks for a missing
        // host first.
        return byte <= 0x20 || byte == 0x7f;
    });
}

} // namespace

PrinterRow mergedPrinter(PrinterRow printer, const Json& body) {
    // Unknown members are refused before anything is merged, so a misspelt key, or an attempt to
    // set "id", is reported instead of ignored.
    for (const auto& member : body.items())
        if (std::ranges::find(kMembers, member.key()) == kMembers.end())
            throw badInput("Only \"name\", \"type\", \"host\", \"port\", \"address\" and "
                           "\"isDefault\" can be set on a printer.");
    if (body.contains("name"))
        printer.name = requiredText(body, "name");
    if (body.contains("type"))
        printer.type = requiredText(body, "type");
    if (body.contains("host"))
        printer.host = optionalText(body, "host");
    if (body.contains("port"))
        printer.port = portMember(body);
    if (body.contains("address"))
        printer.address = optionalText(body, "address");
    printer.isDefault = booleanMember(body, "isDefault", printer.isDefault);

    printer.name = trimmed(printer.name);
    if (printer.name.empty())
        throw badInput("Give the printer a name, e.g. \"Front counter\".");
    // This tests the merged type, so a new printer whose body leaves the type out is refused here,
    // its type still being empty.
    if (std::ranges::find(wire::printerTypes::all, printer.type) == wire::printerTypes::all.end())
        throw badInput(
            "The connection type (\"type\") must be \"USB\", \"NETWORK\" or \"BLUETOOTH\".");
    // Switching a network printer to USB drops its stored host and port; a host or port sent in
    // the same body is dropped too, without an error.
    if (printer.type != wire::printerTypes::network) {
        printer.host.reset();
        printer.port.reset();
        printer.address = trimmedOrNone(printer.address);
        return printer;
    }
    printer.address.reset();
    printer.host = trimmedOrNone(printer.host);
    if (!printer.host)
        throw badInput("A network printer needs its IP address (\"host\").");
    if (!isOneWord(*printer.host))
        throw badInput("The IP address (\"host\") cannot contain spaces or line breaks.");
    // A null port gets through portMember and is refused only here, because other types may do
    // without one.
    if (!printer.port)
        throw badInput("A network printer needs its port (\"port\"), a whole number from 1 to "
                       "65535.");
    return printer;
}

} // namespace brisklane::server::printers
