#pragma once

#include <QLabel>
#include <chrono>

namespace brisklane {

/// A short message at the bottom of the window that goes away by itself. One at a time: a new
/// message replaces the one shown.
class TransientMessage : public QLabel {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds defaultDuration{4000};

    /// Shows `text` over the window of `anyWidget` for `duration`.
    static TransientMessage* show(QWidget* anyWidget, const QString& text,
                                  std::chrono::milliseconds duration = defaultDuration);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TransientMessage(QWidget* window, const QString& text);
    void place();
};

} // namespace brisklane
