#pragma once

#include <QFrame>
#include <QString>
#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace brisklane {

class ErrorBanner;

/// What a form card says: its title and its primary button, idle and while saving.
struct FormCardTexts {
    QString title;
    QString save;
    QString saving = QStringLiteral("Saving…");
};

/// The object names a form card's parts are found by.
struct FormCardNames {
    const char* card;
    const char* error;
    const char* save;
    const char* cancel;
    /// The title's, when tests look for it.
    const char* title = nullptr;
};

/// The frame every form card shares: the title as a heading, the card's own fields, the error
/// banner, and the primary button (its progress word while saving) beside "Cancel". A card adds
/// its fields and shows its values; the frame shows the error and the saving flag.
class FormCard : public QFrame {
    Q_OBJECT
public:
    FormCard(FormCardTexts texts, FormCardNames names, QWidget* parent = nullptr);

    /// Adds a row of the card's fields, under the title and those added before.
    void addFields(QWidget* fields);
    /// An empty title hides the heading, for a card that the screen's header already names.
    void setTitle(const QString& title);
    /// Shows the form's error (none hides the banner) and whether it is being saved.
    void showProgress(const std::optional<QString>& error, bool saving);

    QLabel* titleLabel() const { return m_title; }
    QPushButton* saveButton() const { return m_save; }
    QPushButton* cancelButton() const { return m_cancel; }

signals:
    void saveClicked();
    void cancelClicked();

private:
    FormCardTexts m_texts;
    QLabel* m_title;
    ErrorBanner* m_error;
    QPushButton* m_save;
    QPushButton* m_cancel;
    QVBoxLayout* m_layout;
};

} // namespace brisklane
