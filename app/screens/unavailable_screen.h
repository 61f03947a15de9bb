#pragma once

#include <QWidget>

namespace brisklane {

/// The page of a navigation entry whose screen this till does not have yet: its title and a
/// line saying so.
class UnavailableScreen : public QWidget {
    Q_OBJECT
public:
    explicit UnavailableScreen(const QString& title, QWidget* parent = nullptr);
};

} // namespace brisklane
