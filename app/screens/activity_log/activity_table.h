#pragma once

#include "models/activity_log_entry.h"

#include <QList>
#include <QStringList>
#include <QWidget>
#include <array>

namespace brisklane {

/// The entry's terminal and metadata joined by one space, each empty when absent.
QString activityDetails(const ActivityLogEntry& entry);

/// What a row shows, left to right: `createdAt` as sent, `actorName`, `action`, and the details.
QStringList activityColumns(const ActivityLogEntry& entry);

/// The widths of the four columns in `available` pixels (gaps left out): 150, 120 and 150 and
/// the rest while the rest is at least 150; narrower, all four share it in those proportions.
std::array<int, 4> activityColumnWidths(int available);

/// The entries one per line, in the given order, separated by thin lines: when, in small faint
/// type; who, medium weight; what, in the accent; the details in small faint type, cut with an
/// ellipsis (the whole text as a tooltip). Painted rather than built of labels, so that the
/// hundreds of entries the service may send are laid out at once.
class ActivityTable : public QWidget {
    Q_OBJECT
public:
    explicit ActivityTable(QList<ActivityLogEntry> entries, QWidget* parent = nullptr);

    const QList<ActivityLogEntry>& entries() const { return m_entries; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int rowHeight() const;
    /// The x and width of each column in this width.
    std::array<std::pair<int, int>, 4> columns() const;

    QList<ActivityLogEntry> m_entries;
};

} // namespace brisklane
