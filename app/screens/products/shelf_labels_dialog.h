#pragma once

#include "models/product_catalogue.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace brisklane {

class AppState;
class ErrorBanner;
class LabelChoiceView;
class ShelfLabelsSession;

/// "Print labels": the products of the list, narrowed by a search on name or barcode, each with a
/// check box, and "All in the list" to check every one shown; the copies of each label and the
/// labels that makes; "Print labels" has the service make the PDF and saves it where the user
/// says. A refusal shows in the service's own sentence, with the choice as it was.
class ShelfLabelsDialog : public QDialog {
    Q_OBJECT
public:
    ShelfLabelsDialog(AppState& state, SharedCatalogue catalogue, QWidget* parent = nullptr);

    ShelfLabelsSession* session() const { return m_session; }
    LabelChoiceView* choices() const { return m_choices; }

    /// Stays open while the labels are made, so that their file is saved.
    void reject() override;

private:
    void showChoice();
    void showPrint();

    ShelfLabelsSession* m_session;
    QLineEdit* m_search;
    LabelChoiceView* m_choices;
    QSpinBox* m_copies;
    QLabel* m_count;
    ErrorBanner* m_failure;
    QLabel* m_saved;
    QPushButton* m_close;
    QPushButton* m_print;
};

} // namespace brisklane
