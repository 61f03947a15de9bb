#pragma once

#include "api/json_fwd.h"

#include <QList>
#include <QString>
#include <optional>

namespace brisklane {

/// A receipt printer known to the service.
struct PrinterConfig {
    QString id;
    QString name;
    QString type;
    std::optional<QString> host;
    std::optional<int> port;
    std::optional<QString> address;
    bool isDefault = false;

    static PrinterConfig fromJson(const Json& json);
};

/// The printer jobs go to: the first one flagged default, in list order.
std::optional<PrinterConfig> defaultPrinterIn(const QList<PrinterConfig>& printers);

} // namespace brisklane
