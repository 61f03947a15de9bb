#include "services/system_printers.h"

#include <QtConcurrent/QtConcurrentRun>
#include <cups/cups.h>
#include <qcoro/qcorofuture.h>
#include <stdexcept>
#include <variant>

namespace brisklane {

namespace {

using Answer = std::variant<std::vector<SystemPrinter>, QString>;

// Asks the scheduler for its queues; blocks, so it runs on a worker thread. Instances set up
// with lpoptions are left out: they print to a queue that is already listed.
Answer askScheduler() {
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    // A scheduler without queues answers "not found": that is an empty list, not a failure.
    if (count == 0 && cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE &&
        cupsLastError() != IPP_STATUS_ERROR_NOT_FOUND)
        return QString::fromUtf8(cupsLastErrorString());
    std::vector<SystemPrinter> printers;
    for (int i = 0; i < count; ++i) {
        if (dests[i].instance != nullptr)
            continue;
        const QString queue = QString::fromUtf8(dests[i].name);
        printers.push_back({queue, queue});
    }
    cupsFreeDests(count, dests);
    return printers;
}

} // namespace

QCoro::Task<std::vector<SystemPrinter>> listSystemPrinters() {
    Answer answer = co_await QtConcurrent::run(askScheduler);
    if (const auto* failure = std::get_if<QString>(&answer))
        throw std::runtime_error(failure->toStdString());
    co_return std::get<std::vector<SystemPrinter>>(std::move(answer));
}

} // namespace brisklane
