#pragma once

#include "api/json.h"
#include "models/record_list.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <qcoro/qcorotask.h>
#include <utility>

namespace brisklane {

/// What a loaded list tells its screen: changed() when its records, its loading or anything kept
/// beside them changes.
class ListProgress : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    /// Whether a load is on its way.
    bool isLoading() const { return m_loads > 0; }

signals:
    void changed();

protected:
    int m_loads = 0;
};

/// Records the service lists, as last loaded: the list an answer holds under one key. A load that
/// fails, or whose answer is not such a list, leaves the records as they were, without a word.
template <typename Record> class LoadedList : public ListProgress {
public:
    explicit LoadedList(const char* key, QObject* parent = nullptr)
        : ListProgress(parent)
        , m_key(key) {}

    const QList<Record>& records() const { return m_records; }

    /// Takes the records from the answer to `request`, counted as loading while it runs.
    QCoro::Task<> load(QCoro::Task<Json> request) {
        const QPointer<ListProgress> self{this};
        const char* key = m_key;
        ++m_loads;
        emit changed();
        std::optional<QList<Record>> loaded;
        try {
            const Json answer = co_await std::move(request);
            loaded = recordsFrom<Record>(answer, key);
        } catch (const std::exception&) {
            // The records stay as they were.
        }
        if (!self)
            co_return;
        --m_loads;
        if (loaded)
            m_records = std::move(*loaded);
        emit changed();
    }

private:
    const char* m_key;
    QList<Record> m_records;
};

} // namespace brisklane
