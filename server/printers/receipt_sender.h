#pragma once

#include "core/json.h"
#include "db/fwd.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace brisklane::server::printers {

/// Prints sale receipts and refund slips on the business's default printer when that is a
/// network printer, from a worker thread of its own, so that a sale or a return never waits for
/// a printer nor fails because of one. Each attempt writes one line to standard error:
///   network receipt printer="Kitchen" 10.0.0.9:9100 -> ok
///   network receipt printer="Kitchen" 10.0.0.9:9100 -> failed: Connection refused
/// At most `maxWaiting` receipts wait: while a printer that is down holds each attempt for its
/// limit, a newer receipt pushes out the oldest one, whose customer has most likely left, so the
/// queue cannot take the service's memory nor hold up its stop without end:
///   network receipt -> skipped: 8 newer receipts are waiting for the printer
class ReceiptSender {
public:
    static constexpr std::size_t maxWaiting = 8;

    /// Each job gets the limit to connect and send.
    ReceiptSender(db::Database& db, std::chrono::milliseconds limit);
    /// Lets the queued receipts go out, each within its limit, then stops the worker.
    ~ReceiptSender();
    ReceiptSender(const ReceiptSender&) = delete;
    ReceiptSender& operator=(const ReceiptSender&) = delete;

    /// Queues the receipt record of a sale of the business; returns at once.
    void printSaleReceipt(std::string tenantId, Json receipt);
    /// Queues the refund slip of a return (its record) of that sale (its receipt record); its
    /// attempt is logged as "network refund slip ..."; returns at once.
    void printRefundSlip(std::string tenantId, Json saleReceipt, Json saleReturn);

private:
    struct Job {
        std::string tenantId;
        Json receipt;
        /// The return whose slip this is; none for the sale's receipt.
        std::optional<Json> saleReturn;
    };

    void queue(Job job);

    void run();
    void print(const Job& job) noexcept;

    db::Database& m_db;
    const std::chrono::milliseconds m_limit;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_jobs;
    bool m_stopping = false;
    // Started last, once everything it reads exists.
    std::thread m_worker;
};

} // namespace brisklane::server::printers
