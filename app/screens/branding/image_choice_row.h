#pragma once

#include <QString>
#include <QWidget>
#include <optional>

class QLabel;
class QPushButton;

namespace brisklane {

/// A picked image of the settings (logo or favicon): its caption, a circular preview while the
/// data URL gives an image, and "Choose image".
class ImageChoiceRow : public QWidget {
    Q_OBJECT
public:
    ImageChoiceRow(const QString& caption, int previewSize, const QString& name,
                   QWidget* parent = nullptr);

    /// Shows the image of the data URL; decodes only when it changed.
    void showImage(const std::optional<QString>& dataUrl);
    bool showsPreview() const;

signals:
    void chooseClicked();

private:
    int m_previewSize;
    std::optional<QString> m_shown;
    QLabel* m_preview;
    QPushButton* m_choose;
};

} // namespace brisklane
