#pragma once

#include <QFrame>
#include <optional>

class QLabel;
class QPushButton;

namespace brisklane {

/// Tells the cashier that a scanned or typed barcode is not in the system: staff who can add
/// products are sent to the Products screen, the others get a button that notifies the admins.
class NotFoundBanner : public QFrame {
    Q_OBJECT
public:
    explicit NotFoundBanner(QWidget* parent = nullptr);

    /// Shows the banner for the code; hides it for none.
    void showCode(const std::optional<QString>& code, bool canAddProducts, bool notified);

    QString message() const;

signals:
    void notifyClicked();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_text;
    QPushButton* m_notify;
    QLabel* m_notified;
};

} // namespace brisklane
