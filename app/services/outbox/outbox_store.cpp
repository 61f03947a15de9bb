/*
 * Keeps the till's unsent sales in one SQLite table and moves each row between three states. The
 * constructor makes the file owner-only, opens it, refuses a newer schema and then applies its
 * own; the methods after that share the one connection. They prepare a short-lived Statement, bind
 * its values in order and step it, and SQLite errors become exceptions through check and fail.
 * Rows turn into QueuedSale objects in saleAt, whose column numbers depend on kColumns. A write is
 * a single statement, so it commits by itself when step returns.
 */
#include "services/outbox/outbox_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace brisklane {

namespace {

// Must agree with the user_version at the end of kSchema. If that alone went up to 2, a file would
// open once and be refused the next time, since 2 > 1.
constexpr int kSchemaVersion = 1;

// synchronous = FULL: a commit returns once the sale is on the disk, not in the system's cache.
constexpr const char* kSchema = R"(
PRAGMA journal_mode = WAL;
PRAGMA synchronous = FULL;
CREATE TABLE IF NOT EXISTS queued_sales (
    id INTEGER PRIMARY KEY,
    idempotency_key TEXT NOT NULL UNIQUE,
    body TEXT NOT NULL,
    cashier_id TEXT NOT NULL,
    cashier_name TEXT NOT NULL,
    terminal_id TEXT NOT NULL,
    sold_at TEXT NOT NULL,
    state TEXT NOT NULL DEFAULT 'WAITING' CHECK (state IN ('WAITING', 'SENT', 'NEEDS_ATTENTION')),
    service_sale_id TEXT,
    problem TEXT,
    attempts INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS queued_sales_by_state ON queued_sales (state, id);
CREATE INDEX IF NOT EXISTS queued_sales_by_cashier ON queued_sales (cashier_id, state);
PRAGMA user_version = 1;
)";

// The order fixes the column numbers saleAt reads, from 0 for id to 10 for attempts. The trailing
// space matters, because callers append WHERE directly.
constexpr const char* kColumns =
    "SELECT id, idempotency_key, body, cashier_id, cashier_name, terminal_id, sold_at, state, "
    "service_sale_id, problem, attempts FROM queued_sales ";

// waitingQuantities puts "queued_sales." directly before this text, so it has to begin with the
// column name.
constexpr const char* kUnsent = "state IN ('WAITING', 'NEEDS_ATTENTION')";

[[noreturn]] void fail(const QString& text) {
    throw std::runtime_error(
        QStringLiteral("The till's queue of unsent sales failed: %1").arg(text).toStdString());
}

// Call it straight after the SQLite call it judges: sqlite3_errmsg describes the connection's
// latest call, so another one in between could change the text.
void check(sqlite3* db, int rc) {
    if (rc != SQLITE_OK)
        fail(QString::fromUtf8(sqlite3_errmsg(db)));
}

// The same words stand in the table's CHECK and in the SQL of the methods below, so changing one
// means changing those and the stored rows too.
const char* stateText(QueuedSale::State state) {
    switch (state) {
    case QueuedSale::State::Waiting:
        return "WAITING";
    case QueuedSale::State::Sent:
        return "SENT";
    case QueuedSale::State::NeedsAttention:
        return "NEEDS_ATTENTION";
    }
    return "WAITING";
}

QueuedSale::State stateOf(const QString& text) {
    if (text == QLatin1String("SENT"))
        return QueuedSale::State::Sent;
    if (text == QLatin1String("NEEDS_ATTENTION"))
        return QueuedSale::State::NeedsAttention;
    // Takes unknown words as well, though the table's CHECK admits only the three.
    return QueuedSale::State::Waiting;
}

/// One prepared statement: values bound in order, rows read by column.
class Statement {
public:
    Statement(sqlite3* db, const QString& sql)
        : m_db(db) {
        // If this fails, check throws and the destructor does not run; SQLite has then left m_stmt
        // null, so there is nothing to finalize.
        check(db, sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &m_stmt, nullptr));
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bind(const QString& text) {
        const QByteArray utf8 = text.toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because utf8 is gone when
        // bind returns. A null QString is stored as empty text, not as NULL, so it still satisfies
        // NOT NULL.
        check(m_db, sqlite3_bind_text(m_stmt, ++m_bound, utf8.constData(),
                                      static_cast<int>(utf8.size()), SQLITE_TRANSIENT));
        return *this;
    }
    Statement& bind(qint64 value) {
        check(m_db, sqlite3_bind_int64(m_stmt, ++m_bound, value));
        return *this;
    }

    /// Runs to the next row; false when there is none left.
    bool step() {
        const int rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_ROW)
            return true;
        // Neither a row nor the end means an error, for example a lock held longer than the busy
        // timeout.
        if (rc != SQLITE_DONE)
            check(m_db, rc);
        return false;
    }

    // Ask this before text(): reading a column as text may convert it, and its type is undefined
    // afterwards.
    bool isNull(int column) const { return sqlite3_column_type(m_stmt, column) == SQLITE_NULL; }
    QString text(int column) const {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column)),
                                 sqlite3_column_bytes(m_stmt, column));
    }
    std::optional<QString> optionalText(int column) const {
        return isNull(column) ? std::nullopt : std::optional(text(column));
    }
    qint64 integer(int column) const { return sqlite3_column_int64(m_stmt, column); }
    double real(int column) const { return sqlite3_column_double(m_stmt, column); }

private:
    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
    // The number of the last bound parameter. SQLite counts from 1, hence the increment before
    // use; nothing resets it, so one Statement serves one execution.
    int m_bound = 0;
};

QueuedSale saleAt(const Statement& row) {
    QueuedSale sale;
    sale.id = row.integer(0);
    sale.idempotencyKey = row.text(1);
    sale.body = Json::parse(row.text(2).toStdString());
    sale.cashierId = row.text(3);
    sale.cashierName = row.text(4);
    sale.terminalId = row.text(5);
    sale.soldAt = row.text(6);
    sale.state = stateOf(row.text(7));
    sale.serviceSaleId = row.optionalText(8);
    sale.problem = row.optionalText(9);
    sale.attempts = static_cast<int>(row.integer(10));
    return sale;
}

// Gives 0 for a new file, as SQLite starts user_version there, so a new file passes the
// constructor's version check.
int schemaVersion(sqlite3* db) {
    Statement version(db, QStringLiteral("PRAGMA user_version"));
    version.step();
    return static_cast<int>(version.integer(0));
}

/// Creates the file owner-only before SQLite opens it (SQLite gives its journal files the same
/// mode), and makes one that exists owner-only too.
void createOwnerOnly(const QString& path) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        fail(QStringLiteral("cannot create the folder of %1").arg(path));
    const QByteArray name = QFile::encodeName(path);
    // The mode applies only when this call creates the file, and the umask can narrow it further;
    // the fchmod below settles it for an existing file too.
    const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0)
        fail(QStringLiteral("cannot open %1: %2")
                 .arg(path, QString::fromLocal8Bit(strerror(errno))));
    // Works on the open descriptor, so it changes the very file just opened. The descriptor is
    // closed before the constructor opens SQLite on the path.
    const bool ownerOnly = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0;
    ::close(fd);
    if (!ownerOnly)
        fail(QStringLiteral("cannot make %1 readable by its owner only").arg(path));
}

} // namespace

OutboxStore::OutboxStore(const QString& path)
    : m_db(nullptr, sqlite3_close) {
    const bool inMemory = path == QLatin1String(":memory:");
    if (!inMemory)
        createOwnerOnly(path);
    sqlite3* db = nullptr;
    // A file on disk is opened without SQLITE_OPEN_CREATE: createOwnerOnly has already made it,
    // and SQLite accepts an empty file as an empty database.
    const int rc =
        sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
                        SQLITE_OPEN_READWRITE | (inMemory ? SQLITE_OPEN_CREATE : 0), nullptr);
    // Taken over before rc is checked, because SQLite usually hands out a connection even when
    // opening fails, and that one must be closed too.
    m_db.reset(db);
    if (rc != SQLITE_OK)
        fail(QStringLiteral("cannot open %1: %2").arg(path, QString::fromUtf8(sqlite3_errstr(rc))));
    // Waits up to 5 seconds for another connection's lock before a call fails as busy.
    sqlite3_busy_timeout(db, 5000);

    // Has to come before kSchema runs, which would set the version of a newer file back to 1.
    if (schemaVersion(db) > kSchemaVersion)
        fail(QStringLiteral("%1 was written by a newer version of Brisklane; update this till to "
                            "send the sales in it")
                 .arg(path));
    // Runs at every open: IF NOT EXISTS leaves existing tables and rows alone, while synchronous
    // belongs to the connection and must be set each time.
    check(db, sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr));
}

// sqlite3_close refuses while a statement is still open; the methods keep theirs as locals, so
// none is left by now.
OutboxStore::~OutboxStore() = default;

qint64 OutboxStore::enqueue(const QueuedSale& sale) {
    if (sale.idempotencyKey.isEmpty() || sale.cashierId.isEmpty() || !sale.body.is_object())
        throw std::invalid_argument(
            "A queued sale needs its idempotency key, its cashier and its body.");
    Statement insert(m_db.get(),
                     QStringLiteral("INSERT INTO queued_sales (idempotency_key, body, cashier_id, "
                                    "cashier_name, terminal_id, sold_at) VALUES (?, ?, ?, ?, ?, ?) "
                                    "ON CONFLICT (idempotency_key) DO NOTHING"));
    // Binds in the order of the column list. The state and the attempts are left to the table's
    // defaults, WAITING and 0.
    insert.bind(sale.idempotencyKey)
        .bind(QString::fromStdString(sale.body.dump()))
        .bind(sale.cashierId)
        .bind(sale.cashierName)
        .bind(sale.terminalId)
        .bind(sale.soldAt)
        .step();
    Statement find(m_db.get(),
                   QStringLiteral("SELECT id FROM queued_sales WHERE idempotency_key = ?"));
    // Looks the id up by key, since a conflicting insert adds no row and the last inserted id
    // would belong to some other sale.
    find.bind(sale.idempotencyKey).step();
    return find.integer(0);
}

std::optional<QueuedSale> OutboxStore::entry(qint64 id) const {
    Statement select(m_db.get(), QString::fromLatin1(kColumns) + "WHERE id = ?");
    if (!select.bind(id).step())
        return std::nullopt;
    return saleAt(select);
}

// Reads all rows into the vector first, so a caller can change states while going through it. Ids
// rise with queueing because no statement here deletes rows, so ordering by id gives oldest first.
std::vector<QueuedSale> OutboxStore::inState(QueuedSale::State state) const {
    Statement select(m_db.get(), QString::fromLatin1(kColumns) + "WHERE state = ? ORDER BY id");
    select.bind(QString::fromLatin1(stateText(state)));
    std::vector<QueuedSale> sales;
    while (select.step())
        sales.push_back(saleAt(select));
    return sales;
}

std::vector<QueuedSale> OutboxStore::waiting() const {
    return inState(QueuedSale::State::Waiting);
}

std::vector<QueuedSale> OutboxStore::needingAttention() const {
    return inState(QueuedSale::State::NeedsAttention);
}

int OutboxStore::countIn(QueuedSale::State state) const {
    Statement count(m_db.get(),
                    QStringLiteral("SELECT COUNT(*) FROM queued_sales WHERE state = ?"));
    // COUNT gives one row even for an empty table, so the result of step needs no test.
    count.bind(QString::fromLatin1(stateText(state))).step();
    return static_cast<int>(count.integer(0));
}

int OutboxStore::waitingCount() const {
    return countIn(QueuedSale::State::Waiting);
}

int OutboxStore::attentionCount() const {
    return countIn(QueuedSale::State::NeedsAttention);
}

void OutboxStore::markSent(qint64 id, const QString& serviceSaleId) {
    Statement update(m_db.get(),
                     QStringLiteral("UPDATE queued_sales SET state = 'SENT', service_sale_id = ?, "
                                    "problem = NULL WHERE id = ?"));
    // Binds the sale id first, as its question mark comes first. An unknown id changes no row and
    // raises no error.
    update.bind(serviceSaleId).bind(id).step();
}

void OutboxStore::markNeedsAttention(qint64 id, const QString& problem) {
    Statement update(m_db.get(), QStringLiteral("UPDATE queued_sales SET state = "
                                                "'NEEDS_ATTENTION', problem = ? WHERE id = ?"));
    update.bind(problem).bind(id).step();
}

void OutboxStore::sendAgain(qint64 id) {
    Statement update(m_db.get(),
                     QStringLiteral("UPDATE queued_sales SET state = 'WAITING', problem = NULL "
                                    "WHERE id = ? AND state = 'NEEDS_ATTENTION'"));
    // The state condition in the SQL keeps a SENT row from going back to the queue.
    update.bind(id).step();
}

void OutboxStore::recordAttempt(qint64 id) {
    Statement update(
        m_db.get(), QStringLiteral("UPDATE queued_sales SET attempts = attempts + 1 WHERE id = ?"));
    // The database does the adding, so no earlier read of the count can be out of date.
    update.bind(id).step();
}

// json_each turns each body's items into rows, which are then summed by product across sales. One
// sale with lines of 2 and 1 and another with 3 of the same product give 6. A body without items
// adds no rows.
QHash<QString, double> OutboxStore::waitingQuantities() const {
    Statement select(m_db.get(),
                     QStringLiteral("SELECT json_extract(item.value, '$.productId'), "
                                    "SUM(json_extract(item.value, '$.quantity')) "
                                    "FROM queued_sales, json_each(queued_sales.body, '$.items') "
                                    "AS item WHERE queued_sales.") +
                         kUnsent + " GROUP BY 1");
    QHash<QString, double> quantities;
    // Items without a productId form a group of their own with a null key, which is skipped.
    while (select.step())
        if (!select.isNull(0))
            quantities.insert(select.text(0), select.real(1));
    return quantities;
}

bool OutboxStore::hasSalesOf(const QString& cashierId) const {
    Statement select(m_db.get(), QStringLiteral("SELECT EXISTS (SELECT 1 FROM queued_sales WHERE "
                                                "cashier_id = ? AND ") +
                                     kUnsent + ")");
    // EXISTS gives one row holding 0 or 1, whether or not a sale matches.
    select.bind(cashierId).step();
    return select.integer(0) != 0;
}

} // namespace brisklane
