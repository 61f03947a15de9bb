#pragma once

#include "models/category.h"

#include <QList>
#include <QObject>
#include <qcoro/qcorotask.h>

namespace brisklane {

class AppState;

/// The product categories as the settings screen keeps them: loaded when made, and each addition
/// or deletion sent at once, after which the list is loaded again.
class CategoriesSession : public QObject {
    Q_OBJECT
public:
    explicit CategoriesSession(AppState& state, QObject* parent = nullptr);

    const QList<Category>& categories() const { return m_categories; }

public slots:
    void load();
    /// Sends the name trimmed; a name of blanks sends nothing.
    void add(const QString& typed);
    void remove(const brisklane::Category& category);

signals:
    void changed();
    /// The typed name was stored; the input may be cleared.
    void added();
    /// The service refused the name, with its sentence.
    void refused(const QString& message);

private:
    QCoro::Task<> loadCategories();
    QCoro::Task<> createCategory(QString name);
    QCoro::Task<> removeCategory(QString id);

    AppState& m_state;
    QList<Category> m_categories;
};

} // namespace brisklane
