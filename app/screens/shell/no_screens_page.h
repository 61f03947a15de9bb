#pragma once

#include <QWidget>

class QPushButton;

namespace brisklane {

/// What a signed-in account whose role reaches no screen sees: a short explanation and
/// "Sign out".
class NoScreensPage : public QWidget {
    Q_OBJECT
public:
    explicit NoScreensPage(QWidget* parent = nullptr);

    QPushButton* signOutButton() const { return m_signOut; }

signals:
    void signOutRequested();

private:
    QPushButton* m_signOut;
};

} // namespace brisklane
