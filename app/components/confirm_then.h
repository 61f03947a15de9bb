#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace brisklane {

/// Asks as confirmAction does, with "Cancel" to decline, and runs `accepted` only on yes, while
/// `parent` is still there.
void confirmThen(QWidget* parent, QString title, QString text, QString acceptLabel,
                 std::function<void()> accepted);

} // namespace brisklane
