#pragma once

#include <QCalendarWidget>

namespace brisklane {

/// A month calendar in the theme's colours: the picked day on the accent, today outlined, days
/// of other months and days that cannot be picked faint.
class ThemedCalendar : public QCalendarWidget {
    Q_OBJECT
public:
    explicit ThemedCalendar(QWidget* parent = nullptr);

protected:
    void paintCell(QPainter* painter, const QRect& rect, QDate date) const override;
    void changeEvent(QEvent* event) override;

private:
    void applyTheme();
};

} // namespace brisklane
