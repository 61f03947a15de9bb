#pragma once

#include <QFrame>

class QLabel;

namespace brisklane {

/// One figure of a summary: a small muted label over a large bold value, in a card.
class StatTile : public QFrame {
    Q_OBJECT
public:
    StatTile(const QString& label, const QString& objectName, QWidget* parent = nullptr);

    void setValue(const QString& value);
    QString value() const;

private:
    QLabel* m_value;
};

} // namespace brisklane
