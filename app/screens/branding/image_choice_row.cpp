/*
 * Shows a caption, a round preview and a button whose click is passed on as chooseClicked(). The
 * row picks nothing itself; the owner hands the result to showImage(), which remembers the last
 * data URL so that repeated calls with the same one cost no decoding.
 */
#include "screens/branding/image_choice_row.h"

#include "components/data_url.h"
#include "components/logo.h"
#include "components/text_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace brisklane {

ImageChoiceRow::ImageChoiceRow(const QString& caption, int previewSize, const QString& name,
                               QWidget* parent)
    : QWidget(parent)
    , m_previewSize(previewSize)
    , m_preview(new QLabel)
    , m_choose(new QPushButton(QStringLiteral("Choose image"))) {
    setObjectName(name + QStringLiteral("Row"));
    m_preview->setObjectName(name + QStringLiteral("Preview"));
    m_preview->setFixedSize(previewSize, previewSize);
    // Matches the empty m_shown: a first showImage() without a data URL returns early and relies
    // on the preview being hidden already.
    m_preview->hide();
    m_choose->setObjectName(name + QStringLiteral("ChooseButton"));
    m_choose->setCursor(Qt::PointingHandCursor);
    m_choose->setAccessibleName(caption + QStringLiteral(": Choose image"));
    connect(m_choose, &QPushButton::clicked, this, &ImageChoiceRow::chooseClicked);

    auto* label = styledLabel(caption, TextStyle::fieldLabel);
    label->setMinimumWidth(64);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(label);
    layout->addWidget(m_preview);
    layout->addWidget(m_choose);
    layout->addStretch(1);
}

void ImageChoiceRow::showImage(const std::optional<QString>& dataUrl) {
    if (dataUrl == m_shown)
        return;
    // Remembered even when it gives no image, so a text that cannot be decoded is not tried again
    // on each call.
    m_shown = dataUrl;
    const std::optional<QImage> image = imageFromDataUrl(dataUrl);
    if (image) {
        // Half the side makes the rounded square a circle: 44 pixels give a radius of 22.
        const qreal radius = m_previewSize / 2.0;
        m_preview->setPixmap(
            roundedCover(*image, QSize(m_previewSize, m_previewSize), radius, devicePixelRatioF()));
    }
    m_preview->setVisible(image.has_value());
}

bool ImageChoiceRow::showsPreview() const {
    // isHidden() tells the label's own state; isVisible() would be false as long as the window is
    // not shown.
    return !m_preview->isHidden();
}

} // namespace brisklane
