/*
 * A framed message row, hidden until showCode() gets a barcode, that paints its own rounded
 * background. showCode() picks the wording and decides whether the button or the "Notified" label
 * stands beside it. Pressing the button just emits notifyClicked(); the label appears when
 * showCode() is called again with notified set.
 */
#include "screens/sell/not_found_banner.h"

#include "components/icon_label.h"
#include "theme/app_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace brisklane {

NotFoundBanner::NotFoundBanner(QWidget* parent)
    : QFrame(parent)
    , m_text(new QLabel)
    , m_notify(new QPushButton(QStringLiteral("Notify admin")))
    , m_notified(new QLabel(QStringLiteral("Notified"))) {
    setObjectName(QStringLiteral("notFoundBanner"));
    m_text->setObjectName(QStringLiteral("notFoundText"));
    m_text->setWordWrap(true);
    m_notify->setObjectName(QStringLiteral("notifyAdminButton"));
    m_notify->setCursor(Qt::PointingHandCursor);
    m_notified->setObjectName(QStringLiteral("notifiedLabel"));
    m_notified->setStyleSheet(QStringLiteral("font-weight: 600;"));
    connect(m_notify, &QPushButton::clicked, this, &NotFoundBanner::notifyClicked);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 10, 12, 10);
    row->setSpacing(10);
    row->addWidget(new IconLabel(QStringLiteral("info"), &AppTokens::warning, 20), 0,
                   Qt::AlignVCenter);
    row->addWidget(m_text, 1);
    row->addWidget(m_notify, 0, Qt::AlignVCenter);
    row->addWidget(m_notified, 0, Qt::AlignVCenter);
    setVisible(false);
}

void NotFoundBanner::showCode(const std::optional<QString>& code, bool canAddProducts,
                              bool notified) {
    setVisible(code.has_value());
    if (!code)
        return;
    // Joined with + rather than arg(), so a percent sign in a scanned code stays as it is.
    const QString quoted =
        QStringLiteral("Barcode \"") + *code + QStringLiteral("\" isn't in the system. ");
    m_text->setText(quoted + (canAddProducts
                                  ? QStringLiteral("Add it from the Products screen.")
                                  : QStringLiteral("Notify the admin or manager to add it.")));
    // At most one of the two shows: without the right to add products, notified swaps the button
    // for the label; with it, both stay hidden.
    m_notify->setVisible(!canAddProducts && !notified);
    m_notified->setVisible(!canAddProducts && notified);
}

QString NotFoundBanner::message() const {
    // isHidden() tells whether the banner itself was hidden, whereas isVisible() is also false
    // while a parent is not on screen. The label keeps its old text after hiding, hence the check.
    return isHidden() ? QString() : m_text->text();
}

void NotFoundBanner::paintEvent(QPaintEvent*) {
    const AppTokens t = tokensOf();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor edge = t.warning;
    edge.setAlphaF(0.35f);
    p.setPen(QPen(edge, 1));
    p.setBrush(t.warningSoft);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
}

} // namespace brisklane
