#pragma once

#include <QWidget>

namespace brisklane {

/// The page shown while start-up runs: an indeterminate circular progress indicator in the
/// centre and nothing else.
class SplashScreen : public QWidget {
    Q_OBJECT
public:
    explicit SplashScreen(QWidget* parent = nullptr);
};

} // namespace brisklane
