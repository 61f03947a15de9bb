#pragma once

#include <QPushButton>

namespace brisklane {

class Spinner;

/// A filled button that, while its request runs, is disabled and shows a small spinning
/// indicator instead of its text.
class BusyButton : public QPushButton {
    Q_OBJECT
public:
    explicit BusyButton(const QString& text, QWidget* parent = nullptr);

    bool isBusy() const { return m_busy; }
    void setBusy(bool busy);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QString m_text;
    Spinner* m_spinner;
    bool m_busy = false;
};

} // namespace brisklane
