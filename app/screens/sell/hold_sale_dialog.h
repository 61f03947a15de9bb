#pragma once

#include <QDialog>

class QLineEdit;

namespace brisklane {

/// Asks for an optional note before a cart is held. Enter or "Hold" accepts with the typed text;
/// "Cancel" or dismissing rejects.
class HoldSaleDialog : public QDialog {
    Q_OBJECT
public:
    explicit HoldSaleDialog(QWidget* parent = nullptr);

    /// The note as typed.
    QString note() const;

private:
    QLineEdit* m_note;
};

} // namespace brisklane
