#pragma once

#include <QFrame>
#include <QList>

class QLabel;
class QVBoxLayout;

namespace brisklane {

/// A card of rows separated by dividers, or a centred muted text while there are none; a heading
/// goes over them once a title is set.
class ListCard : public QFrame {
    Q_OBJECT
public:
    explicit ListCard(const QString& emptyText, QWidget* parent = nullptr);

    /// Replaces the rows. The old ones go once control is back in the event loop, so a row may
    /// ask for this from its own button.
    void setRows(const QList<QWidget*>& rows);

    /// Shows the title as the card's heading; an empty title shows none.
    void setTitle(const QString& title);

    QLabel* emptyLabel() const { return m_empty; }

private:
    QLabel* m_title;
    QVBoxLayout* m_rowLayout;
    QLabel* m_empty;
};

} // namespace brisklane
