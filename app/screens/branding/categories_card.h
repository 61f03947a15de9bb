#pragma once

#include "models/category.h"
#include "screens/branding/settings_card.h"

#include <QList>

class QLineEdit;

namespace brisklane {

class ListCard;

/// "Product categories": an input to add one, and a row per category with its delete button.
/// Each action is the screen's to send at once.
class CategoriesCard : public SettingsCard {
    Q_OBJECT
public:
    explicit CategoriesCard(QWidget* parent = nullptr);

    /// Replaces the rows, in the order given; "No categories yet." when there are none.
    void showCategories(const QList<Category>& categories);
    /// The new category input's text, as typed.
    QString typedName() const;
    void clearInput();

signals:
    /// The add button or Enter in the input.
    void addClicked();
    void deleteClicked(const brisklane::Category& category);

private:
    QWidget* rowFor(const Category& category);

    QLineEdit* m_input;
    ListCard* m_list;
};

} // namespace brisklane
