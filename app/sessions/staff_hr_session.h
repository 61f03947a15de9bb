#pragma once

#include "models/form_session.h"
#include "models/payment_entry.h"
#include "models/staff_member.h"
#include "models/staff_payment.h"
#include "models/staff_profile_form.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <optional>
#include <qcoro/qcorotask.h>

namespace brisklane {

class AppState;

/// One staff member's HR record without its widgets: the record's form, the payroll ledger with
/// the balance the member owes, and the entry being recorded. Both forms stay open; a recorded
/// entry empties its amount and note and loads the record and ledger again, which puts back
/// what the record has stored.
class StaffHrSession : public QObject {
    Q_OBJECT
public:
    StaffHrSession(AppState& state, StaffMember member, QObject* parent = nullptr);

    const StaffMember& member() const { return m_member; }
    /// True until the record and the ledger have both arrived.
    bool isLoading() const { return m_loading; }
    FormSession<StaffProfileForm>& profile() { return m_profile; }
    const FormSession<StaffProfileForm>& profile() const { return m_profile; }
    FormSession<PaymentEntry>& entry() { return m_entry; }
    const FormSession<PaymentEntry>& entry() const { return m_entry; }
    const QList<StaffPayment>& payments() const { return m_payments; }
    double balanceOwed() const { return m_balanceOwed; }
    /// The error of the last save, of the record or of an entry.
    const std::optional<QString>& error() const;
    bool isSaving() const { return m_profile.isSaving(); }

public slots:
    /// A failed load leaves the record loading; the dialog can still be closed.
    void load();
    void saveProfile();
    void recordPayment();
    void setEmploymentDate(const QDate& date);

signals:
    /// The loading, a form or its progress changed.
    void changed();
    /// The record and the ledger were loaded.
    void ledgerChanged();
    void profileSaved();

private:
    /// The record and the ledger, taken in one go; throws what the requests throw.
    QCoro::Task<> loadRecord();
    QCoro::Task<> loadQuietly();
    QCoro::Task<> sendProfile();
    QCoro::Task<> sendPayment();

    AppState& m_state;
    StaffMember m_member;
    bool m_loading = true;
    FormSession<StaffProfileForm> m_profile;
    FormSession<PaymentEntry> m_entry;
    QList<StaffPayment> m_payments;
    double m_balanceOwed = 0;
};

} // namespace brisklane
