/*
 * Builds the receipt popup shown after a sale and runs its short life. The constructor reads the
 * receipt JSON once, through small lenient helpers, and turns it into labels and rows; the JSON
 * itself is not kept. The first time the dialog is shown, it starts the entrance animation, a
 * single-shot close timer and a one-second tick that rewrites the button's text. The button and
 * the close timer both go through accept(), which ends in done(), where all three are stopped.
 * showPrint() fills a line that stays hidden until there is something to say about the print.
 */
#include "screens/sell/sale_success_dialog.h"

#include "api/json.h"
#include "api/service_text.h"
#include "components/money.h"
#include "components/popup_card.h"
#include "components/text_style.h"
#include "components/value_row.h"
#include "models/business_settings.h"
#include "models/receipt_print.h"
#include "theme/app_theme.h"

#include <QEasingCurve>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <algorithm>

namespace brisklane {

/// A check mark in a circle in the success colours, drawn at a scale the entrance animation sets;
/// its box leaves room for the elastic overshoot.
class CheckMark : public QWidget {
public:
    static constexpr int diameter = 56;

    explicit CheckMark(QWidget* parent = nullptr)
        : QWidget(parent) {
        // 56 + 24 gives an 80 pixel square, so the circle can grow to about 1.4 times its size
        // before the widget's edge cuts it off.
        setFixedSize(diameter + 24, diameter + 24);
    }

    void setScale(qreal scale) {
        m_scale = scale;
        // Only schedules a repaint, so several scale changes in a row may end in one painting.
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        // Nothing is drawn until the animation has delivered a scale above zero.
        if (m_scale <= 0)
            return;
        const AppTokens tokens = tokensOf();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The origin moves to the middle before scaling, so the mark grows from its centre and the
        // coordinates below are offsets from it.
        p.translate(width() / 2.0, height() / 2.0);
        p.scale(m_scale, m_scale);
        p.setPen(Qt::NoPen);
        p.setBrush(tokens.successSoft);
        p.drawEllipse(QPointF(0, 0), diameter / 2.0, diameter / 2.0);
        QPainterPath tick;
        // The y axis points down: the stroke falls from (-11, 1) to (-3.5, 8.5), then rises to
        // (12, -8), well inside the circle's radius of 28.
        tick.moveTo(-11, 1);
        tick.lineTo(-3.5, 8.5);
        tick.lineTo(12, -8);
        p.setPen(QPen(tokens.success, 3.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(tick);
    }

private:
    qreal m_scale = 0;
};

namespace {

constexpr int successDialogWidth = 340;
constexpr int entranceMs = 420;

// The receipt is untyped JSON from the service; these read it leniently, as it reads.

const Json* member(const Json& record, const char* key) {
    if (!record.is_object())
        return nullptr;
    const auto found = record.find(key);
    // A missing key and an explicit null both give nullptr, so callers need one test. The pointer
    // leads into the record and is valid only as long as the record is.
    return found == record.end() || found->is_null() ? nullptr : &*found;
}

std::optional<QString> nonEmptyText(const Json& record, const char* key) {
    const Json* value = member(record, key);
    // An empty text counts as absent here, which lets callers leave out the whole row or try
    // another key.
    if (!value || !value->is_string() || value->get_ref<const std::string&>().empty())
        return std::nullopt;
    return serviceText(value->get_ref<const std::string&>());
}

// For rows that are shown in any case: a missing or non-text value becomes an empty string instead
// of dropping the row.
QString textOrEmpty(const Json& record, const char* key) {
    const Json* value = member(record, key);
    return value && value->is_string() ? serviceText(value->get_ref<const std::string&>())
                                       : QString();
}

std::optional<double> number(const Json& record, const char* key) {
    const Json* value = member(record, key);
    // A number sent as text, such as "12.50", is not converted and gives no value.
    return value && value->is_number() ? std::optional(value->get<double>()) : std::nullopt;
}

/// A number exactly as it was written (2, 2.5), or a text as it is.
QString asItReads(const Json& record, const char* key) {
    const Json* value = member(record, key);
    if (!value)
        return {};
    // dump() would put quotes around a text, so only other values go through it: 2.5 reads 2.5,
    // and a text reads without quotes.
    return value->is_string() ? serviceText(value->get_ref<const std::string&>())
                              : QString::fromStdString(value->dump());
}

QLabel* centred(QLabel* label) {
    label->setAlignment(Qt::AlignHCenter);
    // The dialog's width is fixed, so long texts have to wrap.
    label->setWordWrap(true);
    return label;
}

} // namespace

SaleSuccessDialog::SaleSuccessDialog(Json receipt, QWidget* parent)
    : QDialog(parent, Qt::Popup)
    , m_check(new CheckMark)
    , m_print(centred(styledLabel(QString(), TextStyle::muted)))
    , m_entrance(new QVariantAnimation(this))
    , m_closeTimer(new QTimer(this))
    , m_tickTimer(new QTimer(this))
    , m_newSale(new QPushButton) {
    setObjectName(QStringLiteral("saleCompleteDialog"));
    setWindowTitle(QStringLiteral("Sale complete"));
    setFixedWidth(successDialogWidth);

    const Json& r = receipt;
    const Json* symbolValue = member(r, "currencySymbol");
    // A text in the receipt wins even when it is empty; the default applies when the value is
    // missing, null or not a text.
    const QString symbol = symbolValue && symbolValue->is_string()
                               ? textOrEmpty(r, "currencySymbol")
                               : defaultCurrencySymbol;
    // A missing amount shows as zero in the receipt's currency. The lambda captures by reference,
    // so it must not outlive the constructor.
    const auto amount = [&](const Json& record, const char* key) {
        return money(number(record, key).value_or(0), symbol);
    };

    auto* title = styledLabel(QStringLiteral("Sale complete"), TextStyle::heading);
    title->setObjectName(QStringLiteral("saleCompleteTitle"));
    title->setStyleSheet(QStringLiteral("color: %1;").arg(tokensOf().success.name()));

    auto* layout = new QVBoxLayout;
    layout->setSpacing(6);
    layout->addWidget(m_check, 0, Qt::AlignHCenter);
    layout->addWidget(centred(title));
    m_print->setObjectName(QStringLiteral("receiptPrintStatus"));
    m_print->hide();
    layout->addWidget(m_print);
    // Only a JSON true counts; a text "true" or the number 1 shows no notice.
    if (const Json* offline = member(r, "offline"); offline && *offline == Json(true)) {
        auto* saved = centred(new QLabel(offlineSaleNotice));
        saved->setObjectName(QStringLiteral("offlineSaleNotice"));
        saved->setProperty("banner", "warning");
        layout->addWidget(saved);
    }
    layout->addSpacing(8);

    // The first non-empty name wins: tenantName, then businessName, then the fixed text.
    const QString business =
        nonEmptyText(r, "tenantName")
            .value_or(nonEmptyText(r, "businessName").value_or(QStringLiteral("Brisklane")));
    auto* businessName = centred(styledLabel(business, TextStyle::heading));
    businessName->setObjectName(QStringLiteral("businessName"));
    layout->addWidget(businessName);
    for (const char* key : {"companyPhone", "companyEmail", "companyWebsite"})
        if (const auto contact = nonEmptyText(r, key))
            layout->addWidget(centred(styledLabel(*contact, TextStyle::muted)));
    layout->addWidget(centred(styledLabel(textOrEmpty(r, "createdAt"), TextStyle::muted)));

    layout->addSpacing(4);
    layout->addWidget(divider());
    // Anything but an array is skipped. A quantity of 2 and the name Tea read "2 × Tea", with the
    // line's total beside it.
    if (const Json* items = member(r, "items"); items && items->is_array())
        for (const Json& item : *items)
            layout->addWidget(valueRow(asItReads(item, "quantity") + QStringLiteral(" × ") +
                                           textOrEmpty(item, "name"),
                                       amount(item, "lineTotal")));
    layout->addWidget(divider());

    layout->addWidget(valueRow(QStringLiteral("Subtotal"), amount(r, "subtotal")));
    layout->addWidget(valueRow(QStringLiteral("VAT"), amount(r, "taxAmount")));
    if (number(r, "discountAmount").value_or(0) > 0) {
        // The rule may be a text or any other JSON value; a text SPRING gives "Discount (SPRING)",
        // no rule just "Discount".
        const std::optional<QString> rule = member(r, "appliedDiscountRule")
                                                ? std::optional(asItReads(r, "appliedDiscountRule"))
                                                : std::nullopt;
        layout->addWidget(
            valueRow(rule ? QStringLiteral("Discount (%1)").arg(*rule) : QStringLiteral("Discount"),
                     QStringLiteral("-") + amount(r, "discountAmount")));
    }
    if (number(r, "consumptionCharge").value_or(0) > 0)
        layout->addWidget(
            valueRow(QStringLiteral("Consumption charge"), amount(r, "consumptionCharge")));
    layout->addWidget(valueRow(QStringLiteral("Total"), amount(r, "total"), TextStyle::heading));
    // The comparison is exact and case-sensitive; any other method leaves out both cash rows.
    if (textOrEmpty(r, "paymentMethod") == QLatin1String("CASH")) {
        layout->addWidget(valueRow(QStringLiteral("Tendered"), amount(r, "amountTendered")));
        layout->addWidget(valueRow(QStringLiteral("Change"), amount(r, "changeDue")));
    }
    if (const auto bank = nonEmptyText(r, "transferBank"))
        layout->addWidget(valueRow(QStringLiteral("Bank"), *bank));

    layout->addSpacing(6);
    layout->addWidget(centred(styledLabel(
        QStringLiteral("Cashier: ") + textOrEmpty(r, "cashierName"), TextStyle::muted)));
    // Tests for presence, not size, so a daily total of zero is still shown.
    if (member(r, "cashierDailyTotal"))
        layout->addWidget(centred(styledLabel(
            QStringLiteral("Sales today: ") + amount(r, "cashierDailyTotal"), TextStyle::muted)));
    if (const auto device = nonEmptyText(r, "deviceId"))
        layout->addWidget(
            centred(styledLabel(QStringLiteral("Device: ") + *device, TextStyle::muted)));
    if (const auto policy = nonEmptyText(r, "returnPolicy"))
        layout->addWidget(centred(styledLabel(*policy, TextStyle::faint)));
    layout->addWidget(
        centred(styledLabel(QStringLiteral("Powered by Brisklane"), TextStyle::faint)));
    layout->addSpacing(10);

    m_newSale->setObjectName(QStringLiteral("newSaleButton"));
    m_newSale->setProperty("variant", "filled");
    m_newSale->setMinimumHeight(42);
    m_newSale->setCursor(Qt::PointingHandCursor);
    connect(m_newSale, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(m_newSale);
    // The countdown still has its starting value here, so the button first reads "closes in 5s".
    showCountdown();

    setPopupCard(this, layout);

    m_entrance->setStartValue(0.0);
    m_entrance->setEndValue(1.0);
    m_entrance->setDuration(entranceMs);
    // This curve runs past 1.0 before it settles there, which gives the mark its bounce.
    m_entrance->setEasingCurve(QEasingCurve::OutElastic);
    connect(m_entrance, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { m_check->setScale(value.toReal()); });
    // Precise: a coarse timer may fire up to 5% early, cutting the five seconds short.
    m_closeTimer->setTimerType(Qt::PreciseTimer);
    m_closeTimer->setSingleShot(true);
    m_closeTimer->setInterval(closeAfterSeconds * 1000);
    connect(m_closeTimer, &QTimer::timeout, this, [this] {
        // A dialog that is already hidden is not accepted; the timer fires once and does not try
        // again.
        if (isVisible())
            accept();
    });
    m_tickTimer->setTimerType(Qt::PreciseTimer);
    m_tickTimer->setInterval(1000);
    connect(m_tickTimer, &QTimer::timeout, this, &SaleSuccessDialog::tick);
}

void SaleSuccessDialog::showPrint(const ReceiptPrint& print) {
    m_print->setText(print.text());
    m_print->show();
}

void SaleSuccessDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Being shown again must not restart the countdown, so a dialog runs its timers for its first
    // showing only.
    if (m_started)
        return;
    m_started = true;
    m_entrance->start();
    m_closeTimer->start();
    m_tickTimer->start();
}

// accept() and reject() both end here, so the button, the timeout and the Escape key share this
// path.
void SaleSuccessDialog::done(int result) {
    m_entrance->stop();
    m_closeTimer->stop();
    m_tickTimer->stop();
    QDialog::done(result);
}

void SaleSuccessDialog::tick() {
    if (!isVisible())
        return;
    // Five goes to four, and so on; the clamp keeps a late tick from showing a negative number.
    m_countdown = std::clamp(m_countdown - 1, 0, closeAfterSeconds);
    showCountdown();
}

void SaleSuccessDialog::showCountdown() {
    m_newSale->setText(QStringLiteral("New sale · closes in %1s").arg(m_countdown));
}

} // namespace brisklane
