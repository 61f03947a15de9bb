#pragma once

#include <QFrame>
#include <QList>

namespace brisklane {

/// A card with a heading over its rows, separated by dividers, or over a muted text while there
/// are none.
class TitledListCard : public QFrame {
    Q_OBJECT
public:
    TitledListCard(const QString& title, const QString& emptyText, const QList<QWidget*>& rows,
                   QWidget* parent = nullptr);
};

} // namespace brisklane
