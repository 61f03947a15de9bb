#pragma once

#include "components/app_badge.h"

namespace brisklane {

/// What the badge says while `waiting` sales (above 0) wait on this till: "Offline · N sales
/// waiting" while the service is out of reach, "N sales waiting" while they are being sent.
QString outboxBadgeText(int waiting, bool offline);

/// The shell's badge for sales that wait on this till; hidden while none does. Managers click it
/// to open the list of those sales.
class OutboxBadge : public AppBadge {
    Q_OBJECT
public:
    explicit OutboxBadge(QWidget* parent = nullptr);

    /// Shows the count, or hides the badge at 0; `opens` says whether a click opens the list.
    void showWaiting(int waiting, bool offline, bool opens);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_opens = false;
};

} // namespace brisklane
