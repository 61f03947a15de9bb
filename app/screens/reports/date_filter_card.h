#pragma once

#include <QDate>
#include <QFrame>
#include <optional>

class QPushButton;

namespace brisklane {

/// "Filter by date": a "From" and a "To" button, each showing its date once one is picked, and
/// "Clear" while either is set.
class DateFilterCard : public QFrame {
    Q_OBJECT
public:
    explicit DateFilterCard(QWidget* parent = nullptr);

    void showDates(const std::optional<QDate>& from, const std::optional<QDate>& to);

    QPushButton* fromButton() const { return m_from; }
    QPushButton* toButton() const { return m_to; }
    QPushButton* clearButton() const { return m_clear; }

signals:
    void fromClicked();
    void toClicked();
    void clearClicked();

private:
    QPushButton* m_from;
    QPushButton* m_to;
    QPushButton* m_clear;
};

} // namespace brisklane
