#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace brisklane {

class AppState;
class InsightsSession;

/// "Sales & insights": today against yesterday, the best and slowest sellers and what runs low
/// over the last 30 days, all as the service computes them, and the same analysis saved as the
/// service's PDF report. Loaded once when the screen opens.
class InsightsScreen : public QWidget {
    Q_OBJECT
public:
    explicit InsightsScreen(AppState& state, QWidget* parent = nullptr);

    InsightsSession* session() const { return m_session; }

private:
    /// Adds the sections of the loaded figures above the stretch.
    void showFigures();
    void showExport();

    AppState& m_state;
    InsightsSession* m_session;
    QVBoxLayout* m_column;
    QPushButton* m_export;
    QLabel* m_statusLabel;
};

} // namespace brisklane
