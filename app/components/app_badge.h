#pragma once

#include <QLabel>

namespace brisklane {

/// The colour pair of a badge, in the order the tokens list them.
enum class BadgeTone { neutral, success, warning, danger, accent };

/// A small pill holding a label in small medium-weight type, coloured by its tone.
class AppBadge : public QLabel {
    Q_OBJECT
public:
    AppBadge(const QString& label, BadgeTone tone, QWidget* parent = nullptr);

    BadgeTone tone() const { return m_tone; }
    void setTone(BadgeTone tone);

private:
    BadgeTone m_tone;
};

} // namespace brisklane
