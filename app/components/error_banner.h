#pragma once

#include <QLabel>
#include <optional>

namespace brisklane {

/// A failure's text in the danger colours; takes no space at all while there is none.
class ErrorBanner : public QLabel {
    Q_OBJECT
public:
    explicit ErrorBanner(QWidget* parent = nullptr);

    void setMessage(const std::optional<QString>& message);
    void clear() { setMessage(std::nullopt); }
    QString message() const { return text(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};

} // namespace brisklane
