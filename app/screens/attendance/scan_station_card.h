#pragma once

#include <QFrame>
#include <optional>

class QLabel;
class QLineEdit;

namespace brisklane {

/// The clock-in station: the scan field, which takes a staff code typed or read by a scanner
/// and hands it over with Enter, and the result line under it.
class ScanStationCard : public QFrame {
    Q_OBJECT
public:
    explicit ScanStationCard(QWidget* parent = nullptr);

    QLineEdit* scanInput() const { return m_input; }

    /// The result line in the danger colour after a failure, the success colour otherwise;
    /// hidden while there is none.
    void showMessage(const std::optional<QString>& message, bool failed);

signals:
    void submitted(const QString& text);

private:
    QLineEdit* m_input;
    QLabel* m_message;
};

} // namespace brisklane
