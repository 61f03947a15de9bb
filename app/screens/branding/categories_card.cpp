/*
 * Puts the product categories on a settings card and turns clicks into calls on a categories
 * session. The card keeps no list of its own: Add, Return and the delete buttons go to the
 * session, whose signals bring the result back. A change rebuilds the rows from the session's
 * list, an accepted name clears the input, and a refusal is shown as a passing message.
 */
#include "screens/branding/categories_card.h"

#include "components/list_card.h"
#include "components/transient_message.h"
#include "sessions/categories_session.h"
#include "theme/icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace brisklane {

// Makes a new row without a parent; showCategories hands it on to the list card.
QWidget* CategoriesCard::rowFor(const Category& category) {
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("categoryRow"));
    auto* name = new QLabel(category.name);
    name->setObjectName(QStringLiteral("categoryName"));
    name->setWordWrap(true);
    auto* remove = new QToolButton;
    remove->setObjectName(QStringLiteral("deleteCategoryButton"));
    remove->setProperty("variant", "icon");
    remove->setIcon(themedIcon(QStringLiteral("delete"), &AppTokens::danger));
    remove->setIconSize(QSize(18, 18));
    remove->setToolTip(QStringLiteral("Delete ") + category.name);
    remove->setAccessibleName(QStringLiteral("Delete ") + category.name);
    remove->setCursor(Qt::PointingHandCursor);
    // The category is captured by value, because the reference comes from the session's list and
    // the click happens long after the loop that built the row.
    connect(remove, &QToolButton::clicked, this, [this, category] { m_session->remove(category); });
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(14, 6, 8, 6);
    layout->setSpacing(8);
    layout->addWidget(name, 1);
    layout->addWidget(remove);
    return row;
}

CategoriesCard::CategoriesCard(AppState& state, QWidget* parent)
    : SettingsCard(QStringLiteral("Product categories"), QStringLiteral("categoriesCard"), parent)
    , m_session(new CategoriesSession(state, this))
    , m_input(new QLineEdit)
    , m_list(new ListCard(QStringLiteral("No categories yet."))) {
    addLine(QStringLiteral("Shown as a dropdown when staff add or edit a product."));

    m_input->setObjectName(QStringLiteral("newCategoryInput"));
    m_input->setPlaceholderText(QStringLiteral("New category"));
    m_input->setAccessibleName(QStringLiteral("New category"));
    auto* add =
        new QPushButton(themedIcon(QStringLiteral("add"), &AppTokens::text), QStringLiteral("Add"));
    add->setObjectName(QStringLiteral("addCategoryButton"));
    add->setCursor(Qt::PointingHandCursor);
    auto* inputRow = new QHBoxLayout;
    inputRow->setSpacing(8);
    inputRow->addWidget(m_input, 1);
    inputRow->addWidget(add);
    addLayout(inputRow);

    m_list->setObjectName(QStringLiteral("categoryList"));
    addWidget(m_list);

    connect(add, &QPushButton::clicked, this, &CategoriesCard::add);
    connect(m_input, &QLineEdit::returnPressed, this, &CategoriesCard::add);
    connect(m_session, &CategoriesSession::changed, this, &CategoriesCard::showCategories);
    // The input is cleared on the session's word rather than on the click, so a refused name stays
    // there to be corrected.
    connect(m_session, &CategoriesSession::added, m_input, &QLineEdit::clear);
    connect(m_session, &CategoriesSession::refused, this,
            [this](const QString& message) { TransientMessage::show(this, message); });
    // Loading comes after the connections, so even a change announced during this call reaches
    // showCategories.
    m_session->load();
}

void CategoriesCard::add() {
    // The text goes over exactly as typed; an empty or blank name is not filtered out here.
    m_session->add(m_input->text());
}

void CategoriesCard::showCategories() {
    QList<QWidget*> rows;
    for (const Category& category : m_session->categories())
        rows.append(rowFor(category));
    m_list->setRows(rows);
}

} // namespace brisklane
