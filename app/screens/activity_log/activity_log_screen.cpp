/*
 * Lays out the activity log page and ties its two filter inputs to a session that fetches the
 * entries. Pressing the button or Enter in an input calls filter(), which hands the typed texts to
 * the session. The session's changed signal then leads to showEntries(), which copies the
 * session's records and loading state into the widgets. The page keeps no copy of either.
 */
#include "screens/activity_log/activity_log_screen.h"

#include "components/labelled_field.h"
#include "components/page_header.h"
#include "components/scroll_page.h"
#include "components/section_card.h"
#include "screens/activity_log/activity_list.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace brisklane {

namespace {

QLineEdit* filterInput(const char* name) {
    auto* input = new QLineEdit;
    input->setObjectName(QString::fromLatin1(name));
    return input;
}

} // namespace

ActivityLogScreen::ActivityLogScreen(AppState& state, QWidget* parent)
    : QWidget(parent)
    , m_session(state)
    , m_staffName(filterInput("staffNameInput"))
    , m_action(filterInput("actionInput"))
    , m_filter(new QPushButton(QStringLiteral("Filter")))
    , m_list(new ActivityList) {
    setObjectName(QStringLiteral("activityLogScreen"));

    m_filter->setObjectName(QStringLiteral("filterButton"));
    m_filter->setProperty("variant", "filled");
    m_filter->setMinimumHeight(38);
    m_filter->setCursor(Qt::PointingHandCursor);
    connect(m_filter, &QPushButton::clicked, this, &ActivityLogScreen::filter);
    connect(m_staffName, &QLineEdit::returnPressed, this, &ActivityLogScreen::filter);
    connect(m_action, &QLineEdit::returnPressed, this, &ActivityLogScreen::filter);

    auto* filters = new QWidget;
    auto* row = new QHBoxLayout(filters);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    // Both inputs have stretch 1 and the button 0, so the inputs share the spare width equally and
    // the button keeps its own.
    row->addWidget(new LabelledField(QStringLiteral("Staff name"), m_staffName), 1);
    row->addWidget(new LabelledField(QStringLiteral("Action"), m_action), 1);
    row->addWidget(m_filter, 0, Qt::AlignBottom);

    QVBoxLayout* column = makeScrollPage(this);
    column->addWidget(new PageHeader(
        QStringLiteral("Activity log"),
        QStringLiteral(
            "Every action, by every staff member — append-only, cannot be edited or deleted.")));
    column->addWidget(new SectionCard(filters, 16));
    column->addWidget(m_list);
    column->addStretch(1);

    // Connected before the first filter() call, so that changes signalled during that call reach
    // the page.
    connect(&m_session, &ListProgress::changed, this, &ActivityLogScreen::showEntries);
    showEntries();
    // Both inputs are still empty here, so opening the page asks for entries with two empty texts.
    filter();
}

void ActivityLogScreen::showEntries() {
    m_list->showEntries(m_session.records());
    // Runs on every change of the session, so the button goes off when loading starts and comes
    // back when it ends.
    m_filter->setEnabled(!m_session.isLoading());
}

void ActivityLogScreen::filter() {
    // The action goes first, the reverse of the order on screen. Both are plain texts, so swapping
    // them would compile and filter by the wrong field.
    m_session.filter(m_action->text(), m_staffName->text());
}

} // namespace brisklane
