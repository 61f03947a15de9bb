/*
 * Hands receipts from the threads that make sales to one worker thread that prints them in order.
 * Callers push a job under the mutex and wake the worker, which takes the oldest job, releases the
 * lock and does the slow part: finding the default printer, building the ESC/POS bytes and sending
 * them. Errors end as log lines and do not reach the caller.
 */
#include "printers/receipt_sender.h"

#include "common/receipt_escpos.h"
#include "common/wire_texts.h"
#include "db/database.h"
#include "printers/network_printer.h"
#include "printers/printers.h"

#include <cstdio>
#include <exception>
#include <optional>

namespace brisklane::server::printers {

namespace {

void logLine(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
}

// The printer's name as a JSON text: quoted, and one line whatever it holds.
std::string quotedName(const std::string& name) {
    // With the replace handler, invalid UTF-8 in a name becomes a replacement character; the
    // default handler would throw.
    return Json(name).dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace

ReceiptSender::ReceiptSender(db::Database& db, std::chrono::milliseconds limit)
    : m_db(db)
    , m_limit(limit)
    , m_worker([this] { run(); }) {}

ReceiptSender::~ReceiptSender() {
    {
        const std::lock_guard lock(m_mutex);
        // Set under the mutex, so the change cannot slip between the worker's test of the flag and
        // its wait, which would lose the wake-up.
        m_stopping = true;
    }
    m_wake.notify_one();
    // Can take a while: with a 5 s limit, one job in hand and 8 waiting may need about 45 s, plus
    // host name lookups.
    m_worker.join();
}

void ReceiptSender::printSaleReceipt(std::string tenantId, Json receipt) {
    queue({std::move(tenantId), std::move(receipt), std::nullopt});
}

void ReceiptSender::printRefundSlip(std::string tenantId, Json saleReceipt, Json saleReturn) {
    queue({std::move(tenantId), std::move(saleReceipt), std::move(saleReturn)});
}

void ReceiptSender::queue(Job job) {
    bool skipped = false;
    {
        const std::lock_guard lock(m_mutex);
        // Equality is enough, as jobs are added only here, one per lock, so the size never passes
        // the maximum.
        if (m_jobs.size() == maxWaiting) {
            m_jobs.pop_front();
            skipped = true;
        }
        m_jobs.push_back(std::move(job));
    }
    m_wake.notify_one();
    if (skipped)
        logLine("network receipt -> skipped: " + std::to_string(maxWaiting) +
                " newer receipts are waiting for the printer");
}

void ReceiptSender::run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
        // Waking with an empty queue means stopping is set; while jobs remain, the loop goes on
        // printing them even during a stop.
        if (m_jobs.empty())
            return;
        const Job job = std::move(m_jobs.front());
        m_jobs.pop_front();
        // Released while printing, so queue() does not wait for the printer.
        lock.unlock();
        print(job);
        lock.lock();
    }
}

void ReceiptSender::print(const Job& job) noexcept {
    const std::string what = job.saleReturn ? "network refund slip" : "network receipt";
    try {
        std::optional<PrinterRow> printer;
        {
            // The inner scope gives the database session back before the network is used.
            auto sql = m_db.lease();
            printer = defaultPrinter(*sql, job.tenantId);
        }
        if (!printer || printer->type != wire::printerTypes::network)
            return;
        // Host and port are read unchecked: mergedPrinter lets no network printer be stored
        // without both.
        const std::string attempt = what + " printer=" + quotedName(printer->name) + " " +
                                    *printer->host + ":" + std::to_string(*printer->port);
        // A failure from here on is logged with the printer's name and address; the outer handlers
        // cover the lookup, when these are not yet known.
        try {
            const std::string bytes = job.saleReturn
                                          ? buildRefundSlipEscPos(job.receipt, *job.saleReturn)
                                          : buildReceiptEscPos(job.receipt);
            sendToNetworkPrinter(*printer->host, *printer->port, bytes, m_limit);
            logLine(attempt + " -> ok");
        } catch (const std::exception& e) {
            logLine(attempt + " -> failed: " + e.what());
        }
    } catch (const std::exception& e) {
        logLine(what + " -> failed: " + e.what());
    } catch (...) {
        logLine(what + " -> failed");
    }
}

} // namespace brisklane::server::printers
