#pragma once

#include "models/staff_member.h"
#include "models/staff_profile_form.h"
#include "sessions/staff_hr_session.h"

#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedLayout;

namespace brisklane {

class AppBadge;
class AppState;
class ErrorBanner;
class LabelledField;
class PaymentHistory;

/// One staff member's HR record (contact, employment date, salary, guarantor), their payroll
/// ledger with the balance they owe, and their ID card saved as a PDF. Shows only a progress
/// indicator until the record and the ledger have both arrived. Shows its session and forwards
/// the inputs and buttons to it.
class StaffHrDialogContent : public QWidget {
    Q_OBJECT
public:
    StaffHrDialogContent(AppState& state, StaffMember member, QWidget* parent = nullptr);

    StaffHrSession& session() { return m_session; }
    /// What saving the ID card came to: "Generating…", where it was saved, or why it failed.
    const std::optional<QString>& status() const { return m_status; }

public slots:
    /// Fetches the card, asks where to save it and writes it there.
    void downloadIdCard();
    /// Opens the date picker on the employment date (today when there is none).
    void pickEmploymentDate();

signals:
    void closeRequested();

private:
    QWidget* buildRecord();
    QWidget* buildHeader();
    QWidget* buildProfileFields();
    QWidget* buildLedger();
    /// An input that writes `field` of the HR form on every keystroke.
    QLineEdit* profileInput(const char* name, QString StaffProfileForm::*field);
    /// An input that writes `field` of the payroll entry on every keystroke.
    QLineEdit* entryInput(const char* name, QString PaymentEntry::*field);
    void rebuild();
    void showPayments();

    QCoro::Task<> saveIdCard();
    QCoro::Task<> askEmploymentDate();

    AppState& m_state;
    StaffHrSession m_session;
    bool m_generating = false;
    std::optional<QString> m_status;

    QStackedLayout* m_pages;
    QPushButton* m_download;
    QLabel* m_statusLabel;
    QLineEdit* m_phone;
    QLineEdit* m_address;
    QPushButton* m_employmentDate;
    QLineEdit* m_salary;
    LabelledField* m_salaryField;
    QComboBox* m_frequency;
    QLineEdit* m_guarantorName;
    QLineEdit* m_guarantorPhone;
    QLineEdit* m_guarantorAddress;
    QLineEdit* m_relationship;
    ErrorBanner* m_errorBanner;
    QPushButton* m_save;
    AppBadge* m_balance;
    QComboBox* m_entryType;
    QLineEdit* m_amount;
    LabelledField* m_amountField;
    QLineEdit* m_note;
    PaymentHistory* m_history;
};

/// Opens the member's HR record in a dialog over `context`'s window, at most 640 × 720; a click
/// outside it, Escape or its close button close it. Completes when it is closed.
QCoro::Task<> showStaffHrDialog(QWidget* context, AppState& state, StaffMember member);

} // namespace brisklane
