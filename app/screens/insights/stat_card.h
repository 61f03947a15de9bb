#pragma once

#include "screens/insights/insight_texts.h"

#include <QFrame>
#include <optional>

class QBoxLayout;
class QLabel;

namespace brisklane {

/// One figure of the day: its title small and muted, the value large and bold with the change
/// badge beside it when there is one, and the comparison with yesterday under it. A card too
/// narrow for value and badge side by side puts the badge under the value, so three cards still
/// share a row on a small screen.
class StatCard : public QFrame {
    Q_OBJECT
public:
    StatCard(const QString& title, const QString& value, const std::optional<ChangeBadge>& change,
             const QString& comparison, QWidget* parent = nullptr);

    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* m_title;
    QLabel* m_value;
    QLabel* m_badge = nullptr;
    QBoxLayout* m_valueLine;
};

} // namespace brisklane
