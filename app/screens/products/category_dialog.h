#pragma once

#include <QDialog>

class QLineEdit;

namespace brisklane {

/// "New category": one focused input, "Category name". Enter or "Add" accepts; "Cancel" or
/// dismissing rejects.
class CategoryDialog : public QDialog {
    Q_OBJECT
public:
    explicit CategoryDialog(QWidget* parent = nullptr);

    /// The typed name, trimmed.
    QString name() const;

private:
    QLineEdit* m_name;
};

} // namespace brisklane
