/*
 * Takes a typed address, hands it to joinService and shows the outcome. The button and Return in
 * the field both lead to submit(), which starts the join() coroutine. While the join runs the
 * button is disabled, and that disabled state is also what marks a join in progress. A problem,
 * returned or thrown, ends in the banner above the button.
 */
#include "screens/service/service_join_form.h"

#include "api/error_text.h"
#include "components/error_banner.h"
#include "components/text_field.h"
#include "screens/service/join_questions.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace brisklane {

// The button's text is read from m_buttonText because buttonText has been moved from by then; this
// relies on m_buttonText being declared before m_join.
ServiceJoinForm::ServiceJoinForm(AppState& state, QString buttonText, bool askBeforeSwitching,
                                 QWidget* parent)
    : QWidget(parent)
    , m_state(state)
    , m_buttonText(std::move(buttonText))
    , m_askBeforeSwitching(askBeforeSwitching)
    , m_error(new ErrorBanner)
    , m_join(new QPushButton(m_buttonText)) {
    auto* field = new TextField(QStringLiteral("The service's address"), QStringLiteral("server"));
    m_address = field->input();
    m_address->setObjectName(QStringLiteral("serviceAddressInput"));
    m_address->setPlaceholderText(QStringLiteral("https://192.168.1.20:4100"));
    m_address->setInputMethodHints(Qt::ImhUrlCharactersOnly | Qt::ImhNoAutoUppercase);
    connect(m_address, &QLineEdit::returnPressed, this, &ServiceJoinForm::submit);
    m_error->setObjectName(QStringLiteral("joinServiceError"));
    m_join->setObjectName(QStringLiteral("joinServiceButton"));
    m_join->setProperty("variant", "filled");
    m_join->setMinimumHeight(40);
    m_join->setCursor(Qt::PointingHandCursor);
    connect(m_join, &QPushButton::clicked, this, &ServiceJoinForm::submit);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(field);
    column->addWidget(m_error);
    column->addWidget(m_join);
}

void ServiceJoinForm::submit() {
    // Return still arrives from the address field while the button is disabled, so this check
    // stops a second join during the first.
    if (!m_join->isEnabled())
        return;
    join(m_address->text());
}

QCoro::Task<> ServiceJoinForm::join(QString typed) {
    // The form may be destroyed while the join is awaited, so members are touched afterwards only
    // if this pointer is still set.
    const QPointer self{this};
    m_error->clear();
    m_join->setEnabled(false);
    m_join->setText(QStringLiteral("Checking…"));
    try {
        // Named, not a temporary in the awaited call: GCC 12 destroys such temporaries twice.
        JoinQuestions questions = joinQuestions(this, m_askBeforeSwitching);
        const JoinResult result = co_await joinService(m_state, typed, std::move(questions));
        // A join that ended without a problem to report, neither joined nor explained, leaves the
        // banner empty.
        if (self && !result.joined)
            m_error->setMessage(result.problem.isEmpty() ? std::nullopt
                                                         : std::optional(result.problem));
    } catch (const std::exception& error) {
        if (self)
            m_error->setMessage(errorText(error));
    }
    if (!self)
        co_return;
    m_join->setEnabled(true);
    m_join->setText(m_buttonText);
}

} // namespace brisklane
