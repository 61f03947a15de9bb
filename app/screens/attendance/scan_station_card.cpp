/*
 * Builds the scan field and the result line under it, and turns Enter into submitted() with the
 * field's text exactly as typed. Nothing here trims, checks or clears that text: whoever handles
 * the signal does so and reaches the field through scanInput(). The outcome comes back through
 * showMessage().
 */
#include "screens/attendance/scan_station_card.h"

#include "components/text_style.h"
#include "theme/app_theme.h"
#include "theme/icons.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace brisklane {

ScanStationCard::ScanStationCard(QWidget* parent)
    : QFrame(parent)
    , m_input(new QLineEdit)
    , m_message(new QLabel) {
    setObjectName(QStringLiteral("scanStationCard"));
    setProperty("card", true);

    m_input->setObjectName(QStringLiteral("staffCodeInput"));
    m_input->setPlaceholderText(QStringLiteral("Scan or type staff code…"));
    m_input->addAction(themedIcon(QStringLiteral("badge"), &AppTokens::textMuted),
                       QLineEdit::LeadingPosition);
    m_input->setMinimumHeight(44);
    connect(m_input, &QLineEdit::returnPressed, this, [this] { emit submitted(m_input->text()); });
    m_message->setObjectName(QStringLiteral("scanMessage"));
    m_message->setWordWrap(true);
    // Hidden until showMessage() brings a text, so the empty label takes no room in the layout.
    m_message->hide();

    auto* hint =
        styledLabel(QStringLiteral("First scan of the day clocks in; the next scan clocks out."),
                    TextStyle::muted);
    hint->setWordWrap(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 18, 20, 20);
    layout->setSpacing(12);
    layout->addWidget(styledLabel(QStringLiteral("Scan station"), TextStyle::heading));
    layout->addWidget(hint);
    layout->addWidget(m_input);
    layout->addWidget(m_message);
    layout->addStretch(1);
}

void ScanStationCard::showMessage(const std::optional<QString>& message, bool failed) {
    // The colour is read from the theme now and written into the style sheet as a fixed value, so
    // after a theme change the caller has to show the same message again.
    const AppTokens t = tokensOf();
    m_message->setText(message.value_or(QString()));
    m_message->setStyleSheet(QStringLiteral("color: %1; font-weight: 600;")
                                 .arg((failed ? t.danger : t.success).name(QColor::HexArgb)));
    m_message->setVisible(message.has_value());
}

} // namespace brisklane
