#pragma once

#include "models/staff_form.h"
#include "models/staff_member.h"

#include <QList>
#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

class QVBoxLayout;

namespace brisklane {

class AppState;
class StaffFormCard;
class StaffList;

/// "Staff": the business's accounts, a form to create one, and per account: deactivate or
/// reactivate it, delete it, open its HR record. Nobody changes their own account or a super
/// admin's here.
class StaffScreen : public QWidget {
    Q_OBJECT
public:
    explicit StaffScreen(AppState& state, QWidget* parent = nullptr);

    const QList<StaffMember>& staff() const { return m_staff; }
    const StaffForm& form() const { return m_form; }
    bool isFormShown() const { return m_formShown; }
    const std::optional<QString>& formError() const { return m_formError; }
    bool isCreating() const { return m_creating; }

    StaffFormCard* formCard() const { return m_formCard; }
    StaffList* staffList() const { return m_list; }

public slots:
    /// "New staff account": shows the card with whatever was typed before.
    void showForm();
    /// Hides the card and clears its error; the inputs keep their text.
    void cancelForm();
    void refresh();
    void create();
    /// Deactivates an active account and reactivates an inactive one, then loads the list again.
    void toggleActive(const brisklane::StaffMember& member);
    /// Asks first; on yes deletes the account and loads the list again.
    void remove(const brisklane::StaffMember& member);
    /// Opens the member's HR record; the list is not loaded again when it closes.
    void openHrRecord(const brisklane::StaffMember& member);

private:
    void rebuild();
    void showStaff();
    QString userId() const;

    /// Loads the list; throws what the request throws.
    QCoro::Task<> loadStaff();
    QCoro::Task<> loadQuietly();
    QCoro::Task<> createAccount(StaffForm form);
    QCoro::Task<> switchAccount(StaffMember member);
    QCoro::Task<> deleteAccount(StaffMember member);

    AppState& m_state;
    QList<StaffMember> m_staff;
    StaffForm m_form;
    bool m_formShown = false;
    std::optional<QString> m_formError;
    bool m_creating = false;

    QVBoxLayout* m_column;
    StaffFormCard* m_formCard;
    StaffList* m_list;
};

} // namespace brisklane
