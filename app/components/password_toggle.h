#pragma once

#include <QList>
#include <QObject>

class QAction;
class QLineEdit;

namespace brisklane {

/// The eye button at the end of a password input: hides or shows the text of every input it
/// governs (the open eye while hidden, the crossed-out eye while shown). Starts hidden.
class PasswordToggle : public QObject {
    Q_OBJECT
public:
    PasswordToggle(QLineEdit* host, QList<QLineEdit*> governed);

    bool isObscured() const { return m_obscured; }
    void setObscured(bool obscured);

private:
    QAction* m_eye;
    QList<QLineEdit*> m_governed;
    bool m_obscured = true;
};

} // namespace brisklane
