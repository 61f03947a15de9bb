#pragma once

#include "models/sale_record.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace brisklane {

class AppState;
class ErrorBanner;
class LabelledField;
class ReturnSession;

/// "Return items" for one sale: each line with what is left of it, a quantity to bring back and
/// "Back to stock"; the reason, a note for "Other", the refund method and the refund as the
/// service will compute it, sent with "Refund ₦…". Once recorded it says so and what became of
/// the refund slip. A refusal shows with the form as it was.
class ReturnDialog : public QDialog {
    Q_OBJECT
public:
    ReturnDialog(AppState& state, const SaleRecord& sale, QWidget* parent = nullptr);

    ReturnSession* session() const { return m_session; }

    /// Stays open while the return is on its way, so that its slip prints once it is recorded.
    void reject() override;

private:
    void takeInputs();
    void rebuild();

    ReturnSession* m_session;
    QString m_symbol;
    QList<QSpinBox*> m_quantities;
    QList<QCheckBox*> m_restocks;
    QComboBox* m_reason;
    QLineEdit* m_note;
    LabelledField* m_noteField;
    QComboBox* m_method;
    QLabel* m_refund;
    ErrorBanner* m_error;
    QPushButton* m_cancel;
    QPushButton* m_send;
    QWidget* m_formPart;
    QWidget* m_donePart;
    QLabel* m_doneTitle;
    QLabel* m_slipStatus;
};

} // namespace brisklane
