#pragma once

#include <QDialog>

class QLabel;
class QWidget;

namespace brisklane {

class ShiftSession;

/// "Close shift": the cashier counts the drawer first, then the close shows the cash expected
/// against the count and the difference (over or short), and what became of the printed report.
/// The expected cash is not shown before the count is in, so that the count is honest.
class CloseShiftDialog : public QDialog {
    Q_OBJECT
public:
    CloseShiftDialog(ShiftSession& session, QString currencySymbol, QWidget* parent = nullptr);

private:
    void showClosed();
    void showPrint();

    ShiftSession& m_session;
    QString m_symbol;
    QWidget* m_count;
    QWidget* m_result;
    QLabel* m_expected;
    QLabel* m_counted;
    QLabel* m_difference;
    QLabel* m_print;
};

} // namespace brisklane
