/*
 * Drives the echo mode of a whole group of inputs from one action inside the host input. A click
 * flips the stored state through setObscured, which updates fields, icon and tooltip together so
 * they cannot disagree.
 */
#include "components/password_toggle.h"

#include "theme/icons.h"

#include <QAction>
#include <QLineEdit>

namespace brisklane {

PasswordToggle::PasswordToggle(QLineEdit* host, QList<QLineEdit*> governed)
    : QObject(host)
    , m_eye(host->addAction(QIcon(), QLineEdit::TrailingPosition))
    , m_governed(std::move(governed)) {
    m_eye->setObjectName(QStringLiteral("togglePasswordVisibility"));
    connect(m_eye, &QAction::triggered, this, [this] { setObscured(!m_obscured); });
    // Needed even though the flag already starts true: new line edits show their text and the
    // action still has an empty icon.
    setObscured(true);
}

void PasswordToggle::setObscured(bool obscured) {
    m_obscured = obscured;
    for (QLineEdit* field : m_governed)
        field->setEchoMode(obscured ? QLineEdit::Password : QLineEdit::Normal);
    m_eye->setIcon(themedIcon(obscured ? QStringLiteral("eye") : QStringLiteral("eye_off"),
                              &AppTokens::textMuted));
    m_eye->setToolTip(obscured ? QStringLiteral("Show password") : QStringLiteral("Hide password"));
}

} // namespace brisklane
