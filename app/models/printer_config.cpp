/*
 * Reads printer records and picks the one that jobs go to. Host, port and address may each be
 * none.
 */
#include "models/printer_config.h"

#include "models/record_reading.h"

namespace brisklane {

using namespace reading;

PrinterConfig PrinterConfig::fromJson(const Json& json) {
    requireObject(json);
    return PrinterConfig{
        .id = text(json, "id"),
        .name = text(json, "name"),
        .type = text(json, "type"),
        .host = textOrNone(json, "host"),
        .port = wholeOrNone(json, "port"),
        .address = textOrNone(json, "address"),
        .isDefault = booleanOr(json, "isDefault", false),
    };
}

std::optional<PrinterConfig> defaultPrinterIn(const QList<PrinterConfig>& printers) {
    // Stops at the first flagged printer, so a second default is ignored; an empty list or one
    // without a flag gives none.
    for (const PrinterConfig& printer : printers)
        if (printer.isDefault)
            return printer;
    return std::nullopt;
}

} // namespace brisklane
