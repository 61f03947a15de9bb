/*
 * Handles one staff member's HR record: the profile form, the ledger of payments with the balance
 * owed, and the entry for a new payment. Loading reads the profile and the ledger one after the
 * other and shows them together. Saving the profile only sends it, while a recorded payment also
 * loads the record again so that the ledger follows. Both forms report through one error(), so
 * starting either action clears the other form's error.
 */
#include "sessions/staff_hr_session.h"

#include "api/api_client.h"
#include "api/error_text.h"
#include "models/record_list.h"
#include "state/app_state.h"

namespace brisklane {

namespace {

const Json& profileOf(const Json& answer) {
    static const Json none;
    const auto found = answer.find("profile");
    return found != answer.end() ? *found : none;
}

} // namespace

StaffHrSession::StaffHrSession(AppState& state, StaffMember member, QObject* parent)
    : QObject(parent)
    , m_state(state)
    , m_member(std::move(member)) {
    m_profile.stayOpenWhenSaved();
    m_entry.stayOpenWhenSaved();
    // The payment entry can be typed at once, while the profile form is opened by the first load
    // that succeeds.
    m_entry.open();
    connect(&m_profile, &FormProgress::changed, this, &StaffHrSession::changed);
    connect(&m_entry, &FormProgress::changed, this, &StaffHrSession::changed);
}

// The payment's error comes first; sendProfile() clears it, or it would hide a refusal of the
// profile.
const std::optional<QString>& StaffHrSession::error() const {
    return m_entry.error() ? m_entry.error() : m_profile.error();
}

void StaffHrSession::load() {
    loadQuietly();
}

QCoro::Task<> StaffHrSession::loadQuietly() {
    try {
        co_await loadRecord();
    } catch (const std::exception&) {
        // The record stays as it was.
    }
}

QCoro::Task<> StaffHrSession::loadRecord() {
    const QPointer self{this};
    const Json profile = co_await m_state.api()->getStaffProfile(m_member.id);
    if (!self)
        co_return;
    const Json ledger = co_await m_state.api()->listStaffPayments(m_member.id);
    if (!self)
        co_return;
    // Both answers are read into locals first, so one that cannot be read throws before any member
    // changes.
    StaffProfileForm form =
        StaffProfileForm::fromProfile(StaffProfile::fromJson(profileOf(profile)));
    QList<StaffPayment> payments = recordsFrom<StaffPayment>(ledger, "payments");
    const double owed = reading::realOr(ledger, "balanceOwed", 0);
    m_payments = std::move(payments);
    m_balanceOwed = owed;
    m_loading = false;
    emit ledgerChanged();
    // Editing keeps a save of the record that is on its way counted as saving.
    if (m_profile.isOpen())
        m_profile.edit(std::move(form));
    else
        m_profile.open(std::move(form));
}

void StaffHrSession::saveProfile() {
    sendProfile();
}

QCoro::Task<> StaffHrSession::sendProfile() {
    const QPointer self{this};
    m_entry.clearError();
    const FormSession<StaffProfileForm>::Send send =
        [this](const StaffProfileForm& form) -> QCoro::Task<> {
        co_await m_state.api()->updateStaffProfile(m_member.id, form.saveBody());
    };
    const bool saved = co_await m_profile.save(send);
    if (self && saved)
        emit profileSaved();
}

void StaffHrSession::recordPayment() {
    sendPayment();
}

QCoro::Task<> StaffHrSession::sendPayment() {
    const QPointer self{this};
    m_profile.clearError();
    const FormSession<PaymentEntry>::Send send =
        [this](const PaymentEntry& entry) -> QCoro::Task<> {
        co_await m_state.api()->recordStaffPayment(entry.body(m_member.id));
    };
    const bool saved = co_await m_entry.save(send);
    if (!self || !saved)
        co_return;
    // Only the amount and the note are emptied; the other fields stay for the next payment.
    PaymentEntry next = *m_entry.form();
    next.amount.clear();
    next.note.clear();
    m_entry.edit(std::move(next));
    // The payment is already recorded here, so a failure concerns only the reload; it is shown as
    // the entry's error.
    std::optional<QString> failure;
    try {
        co_await loadRecord();
    } catch (const std::exception& error) {
        failure = errorText(error);
    }
    if (self && failure)
        m_entry.refuse(*failure);
}

void StaffHrSession::setEmploymentDate(const QDate& date) {
    // While the profile form is closed there is nothing to copy, so the date is dropped.
    if (!m_profile.isOpen())
        return;
    StaffProfileForm form = *m_profile.form();
    form.employmentDate = date;
    m_profile.edit(std::move(form));
}

} // namespace brisklane
