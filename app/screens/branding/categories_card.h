#pragma once

#include "models/category.h"
#include "screens/branding/settings_card.h"

class QLineEdit;

namespace brisklane {

class AppState;
class CategoriesSession;
class ListCard;

/// "Product categories": an input to add one, and a row per category with its delete button.
/// Each action is sent at once; a refused name is said at the bottom of the window and stays
/// typed.
class CategoriesCard : public SettingsCard {
    Q_OBJECT
public:
    explicit CategoriesCard(AppState& state, QWidget* parent = nullptr);

    CategoriesSession* session() const { return m_session; }

private:
    QWidget* rowFor(const Category& category);
    /// Replaces the rows, in the order given; "No categories yet." when there are none.
    void showCategories();
    void add();

    CategoriesSession* m_session;
    QLineEdit* m_input;
    ListCard* m_list;
};

} // namespace brisklane
