#pragma once

#include <QDate>
#include <QFrame>
#include <optional>

class QPushButton;

namespace brisklane {

/// "Filter by date": a "From" and a "To" button, each showing its date once one is picked,
/// "Clear" while either is set, and at the right "Export sales CSV" for those dates.
class DateFilterCard : public QFrame {
    Q_OBJECT
public:
    explicit DateFilterCard(QWidget* parent = nullptr);

    void showDates(const std::optional<QDate>& from, const std::optional<QDate>& to);
    /// While an export runs its button says so and takes no click.
    void showExporting(bool exporting);

    QPushButton* fromButton() const { return m_from; }
    QPushButton* toButton() const { return m_to; }
    QPushButton* clearButton() const { return m_clear; }
    QPushButton* exportButton() const { return m_export; }

signals:
    void fromClicked();
    void toClicked();
    void clearClicked();
    void exportClicked();

private:
    QPushButton* m_from;
    QPushButton* m_to;
    QPushButton* m_clear;
    QPushButton* m_export;
};

} // namespace brisklane
