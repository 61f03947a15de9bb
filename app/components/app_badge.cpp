/*
 * Shows a tone by storing its name in the dynamic property "tone", which style sheet rules can
 * select on. The constructor only sets it, as Qt polishes a widget before its first show; a later
 * change must polish again.
 */
#include "components/app_badge.h"

#include <QStyle>

namespace brisklane {

namespace {

const char* toneName(BadgeTone tone) {
    switch (tone) {
    case BadgeTone::neutral:
        return "neutral";
    case BadgeTone::success:
        return "success";
    case BadgeTone::warning:
        return "warning";
    case BadgeTone::danger:
        return "danger";
    case BadgeTone::accent:
        return "accent";
    }
    // Reached only by a value outside the enum.
    return "neutral";
}

} // namespace

AppBadge::AppBadge(const QString& label, BadgeTone tone, QWidget* parent)
    : QLabel(label, parent)
    , m_tone(tone) {
    setAlignment(Qt::AlignCenter);
    setFixedHeight(20);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setProperty("tone", toneName(tone));
}

void AppBadge::setTone(BadgeTone tone) {
    m_tone = tone;
    setProperty("tone", toneName(tone));
    // Qt does not re-evaluate property selectors by itself, so without this pair the badge would
    // keep its old colours.
    style()->unpolish(this);
    style()->polish(this);
}

} // namespace brisklane
