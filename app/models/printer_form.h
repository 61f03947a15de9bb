#pragma once

#include "api/json_fwd.h"
#include "common/wire_texts.h"

#include <QString>
#include <optional>

namespace brisklane {

/// The connection types of a receipt printer, as the service stores them.
namespace PrinterType {
inline const QString network = QString::fromLatin1(wire::printerTypes::network);
inline const QString usb = QString::fromLatin1(wire::printerTypes::usb);
inline const QString bluetooth = QString::fromLatin1(wire::printerTypes::bluetooth);
} // namespace PrinterType

/// The "New printer" form as typed; its texts are converted only when it is saved.
struct PrinterForm {
    /// The raw print port of network receipt printers, where a port input starts.
    static inline const QString defaultPort = QStringLiteral("9100");

    QString name;
    QString type = PrinterType::network;
    QString host;
    QString port = defaultPort;
    QString address;
    bool isDefault = false;

    /// Why the form cannot be sent (a name of blanks), or none.
    std::optional<QString> validationError() const;

    /// The createPrinter body, all six keys in order: the trimmed name, the type, the trimmed host
    /// and the port (null when not a whole number) for a network printer only, the trimmed address
    /// for the other types only, the default flag.
    Json createBody() const;
};

} // namespace brisklane
