/*
 * Builds up one delivery or stock count and sends it. Codes and picked products both end in add(),
 * which decides between a message, a raised quantity and a new line. Edits copy the open form,
 * change the copy and hand it back through m_form.edit(); the form's change signal is passed on as
 * changed(). save() starts send(), which posts the form, then fills the saved text and the new
 * stock figures before saved() goes out.
 */
#include "sessions/stock_entry_session.h"

#include "api/api_client.h"
#include "api/json.h"
#include "models/counted_text.h"
#include "models/decimal_text.h"
#include "models/record_reading.h"
#include "state/app_state.h"

#include <QLocale>

namespace brisklane {

namespace {

QString stockSavedText(StockEntryKind kind, qsizetype sent, qsizetype uncounted) {
    if (kind == StockEntryKind::delivery)
        return QStringLiteral("Received ") + countedProducts(static_cast<int>(sent)) +
               QStringLiteral(".");
    QString text =
        QStringLiteral("Counted ") + countedProducts(static_cast<int>(sent)) + QStringLiteral(".");
    if (uncounted > 0)
        text += QStringLiteral(" ") +
                countedText(static_cast<int>(uncounted), QStringLiteral("not counted was"),
                            QStringLiteral("not counted were")) +
                QStringLiteral(" left out.");
    return text;
}

// The booked entry's stock per product; an answer that does not say leaves it empty, for the
// entry is booked all the same.
QHash<QString, double> bookedStock(const Json& answer, StockEntryKind kind) {
    // Filled by product id; if the answer repeats an id, the later item replaces the earlier one.
    QHash<QString, double> stock;
    try {
        const Json* entry =
            reading::objectOrNull(answer, kind == StockEntryKind::delivery ? "delivery" : "count");
        const Json* items = entry ? &reading::member(*entry, "items") : nullptr;
        if (!items || !items->is_array())
            return stock;
        for (const Json& item : *items)
            stock.insert(reading::text(item, "productId"), reading::realOr(item, "stockAfter", 0));
    } catch (const std::exception&) {
        // A bad item can throw after others were inserted, so the partial result is dropped as
        // well.
        stock.clear();
    }
    return stock;
}

QString inQuotes(const QString& text) {
    return QStringLiteral("“") + text + QStringLiteral("”");
}

} // namespace

StockEntrySession::StockEntrySession(AppState& state, StockEntryKind kind,
                                     SharedCatalogue catalogue, QObject* parent)
    : QObject(parent)
    , m_state(state)
    , m_kind(kind)
    , m_catalogue(std::move(catalogue))
    , m_form(this) {
    m_form.open(StockEntryForm{.kind = kind});
    // Connected after open(), so opening the form here does not emit changed() from this session.
    connect(&m_form, &FormProgress::changed, this, &StockEntrySession::changed);
}

std::vector<const Product*> StockEntrySession::matches(const QString& text,
                                                       std::size_t limit) const {
    if (text.trimmed().isEmpty())
        return {};
    return m_catalogue->filtered(text, limit);
}

// Adding

void StockEntrySession::addCode(const QString& text) {
    const QString code = text.trimmed();
    if (code.isEmpty()) {
        // A blank code is no error; it just clears the message left by an earlier one.
        showAddMessage(std::nullopt);
        return;
    }
    if (const Product* product = m_catalogue->findByBarcode(code))
        add(*product);
    else
        showAddMessage(QStringLiteral("No product has the code ") + inQuotes(code) +
                       QStringLiteral("."));
}

void StockEntrySession::addProduct(const QString& productId) {
    if (const Product* product = m_catalogue->findById(productId))
        add(*product);
}

// A delivery counts a product added again as one more received; a count lists it once, its
// figure being typed.
void StockEntrySession::add(const Product& product) {
    // While a save is running the list stays as it was sent, so a late scan adds nothing.
    if (!m_form.isOpen() || m_form.isSaving())
        return;
    if (product.unlimitedStock) {
        showAddMessage(inQuotes(product.name) +
                       QStringLiteral(" has unlimited stock: its stock is not tracked."));
        return;
    }
    StockEntryForm form = *m_form.form();
    // Negative when the product has no line yet; the branches below and the final signal depend on
    // that.
    const qsizetype line = form.lineOf(product.id);
    if (line >= 0 && m_kind == StockEntryKind::count) {
        showAddMessage(inQuotes(product.name) + QStringLiteral(" is already in the list."));
        return;
    }
    if (line >= 0) {
        QString& quantity = form.lines[line].quantity;
        // Text that does not parse counts as 0, so it becomes 1. A typed 2 becomes 3 and 1.5
        // becomes 2.5; the shortest format adds no trailing zeros.
        const double received = parseDecimal(quantity).value_or(0);
        quantity = QString::number(received + 1, 'f', QLocale::FloatingPointShortest);
    } else {
        form.lines.append(StockEntryLine::of(product, m_kind));
    }
    showAddMessage(std::nullopt);
    m_form.edit(std::move(form));
    // Raising a quantity keeps the same lines, so linesChanged() is for a new line alone.
    if (line < 0)
        emit linesChanged();
}

void StockEntrySession::showAddMessage(std::optional<QString> message) {
    m_addMessage = std::move(message);
    emit changed();
}

// Editing

void StockEntrySession::editLine(qsizetype line, QString StockEntryLine::*field,
                                 const QString& text) {
    // isOpen() is tested first because form() is dereferenced right after it. The index comes from
    // the caller and may be out of range, in which case the edit is dropped.
    if (!m_form.isOpen() || line < 0 || line >= m_form.form()->lines.size())
        return;
    StockEntryForm form = *m_form.form();
    // The member pointer picks the field, which lets quantity and cost share the same checks.
    form.lines[line].*field = text;
    m_form.edit(std::move(form));
}

void StockEntrySession::editQuantity(qsizetype line, const QString& text) {
    editLine(line, &StockEntryLine::quantity, text);
}

void StockEntrySession::editCost(qsizetype line, const QString& text) {
    editLine(line, &StockEntryLine::cost, text);
}

void StockEntrySession::removeLine(qsizetype line) {
    if (!m_form.isOpen() || m_form.isSaving() || line < 0 || line >= m_form.form()->lines.size())
        return;
    StockEntryForm form = *m_form.form();
    form.lines.removeAt(line);
    m_form.edit(std::move(form));
    // Lines after the removed one move up by one, so positions taken before this signal no longer
    // match.
    emit linesChanged();
}

void StockEntrySession::chooseVendor(const std::optional<QString>& vendorId) {
    if (!m_form.isOpen())
        return;
    StockEntryForm form = *m_form.form();
    form.vendorId = vendorId;
    m_form.edit(std::move(form));
}

void StockEntrySession::editNote(const QString& text) {
    if (!m_form.isOpen())
        return;
    StockEntryForm form = *m_form.form();
    form.note = text;
    m_form.edit(std::move(form));
}

// Saving

void StockEntrySession::save() {
    // The saving test stops a second press from booking the entry twice.
    if (m_form.isOpen() && !m_form.isSaving())
        send();
}

QCoro::Task<> StockEntrySession::send() {
    const QPointer self{this};
    ApiClient* api = m_state.api();
    // A copy of what is being sent, so the summary below does not depend on what the form holds
    // after the save.
    const StockEntryForm typed = *m_form.form();
    // The request writes here by reference. That holds because this coroutine's frame stays
    // suspended, with its locals alive, until save() finishes.
    Json answer;
    // Touches nothing of the session once the answer is in: the session may be gone by then.
    const FormSession<StockEntryForm>::Send request =
        [api, &answer](const StockEntryForm& form) -> QCoro::Task<> {
        const Json body = form.body();
        if (form.kind == StockEntryKind::delivery)
            answer = co_await api->receiveDelivery(body);
        else
            answer = co_await api->recordStockCount(body);
    };
    const bool done = co_await m_form.save(request);
    // The session is tested before any member is used. When the save did not succeed, the saved
    // text and stock stay as they were.
    if (!self || !done)
        co_return;
    // Lines without a figure are taken off the total: 5 lines with 2 uncounted report 3 counted
    // and 2 left out.
    const qsizetype uncounted = typed.uncounted();
    m_savedText = stockSavedText(m_kind, typed.lines.size() - uncounted, uncounted);
    m_stockAfter = bookedStock(answer, m_kind);
    // Emitted last, so a handler can already read savedText() and stockAfter().
    emit saved();
}

} // namespace brisklane
