#pragma once

#include <QFrame>

class QBoxLayout;
class QLabel;

namespace brisklane {

/// The vendor strip under the sign-in screens: credit with the current year, a dot, the contact
/// address; side by side, stacked when narrow.
class PoweredByFooter : public QFrame {
    Q_OBJECT
public:
    explicit PoweredByFooter(QWidget* parent = nullptr);

    static QString creditLine();
    static QString contactAddress();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QBoxLayout* m_row;
    QLabel* m_credit;
    QLabel* m_dot;
    QLabel* m_contact;
};

} // namespace brisklane
