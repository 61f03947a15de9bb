/*
 * Keeps its own copy of the label so the text can be blanked while busy and put back afterwards.
 */
#include "components/busy_button.h"

#include "components/spinner.h"
#include "theme/app_theme.h"

namespace brisklane {

BusyButton::BusyButton(const QString& text, QWidget* parent)
    : QPushButton(text, parent)
    , m_text(text)
    , m_spinner(new Spinner(18, this)) {
    setProperty("variant", "filled");
    setCursor(Qt::PointingHandCursor);
    m_spinner->hide();
}

// Ending the busy state always enables the button and restores the constructor's text, whatever
// was set in between. The spinner's colour is read on each call, so it follows a theme change.
void BusyButton::setBusy(bool busy) {
    m_busy = busy;
    setEnabled(!busy);
    setText(busy ? QString() : m_text);
    m_spinner->setColor(tokensOf().onAccent);
    m_spinner->setVisible(busy);
}

void BusyButton::resizeEvent(QResizeEvent* event) {
    QPushButton::resizeEvent(event);
    // No layout places the spinner, so it is centred by hand: in a button 120 px wide, an 18 px
    // spinner starts at 51.
    m_spinner->move((width() - m_spinner->width()) / 2, (height() - m_spinner->height()) / 2);
}

} // namespace brisklane
