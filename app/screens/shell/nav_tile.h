#pragma once

#include <QAbstractButton>

namespace brisklane {

/// One sidebar row: icon and label; the selected one on the soft accent in the accent colour,
/// the others in the muted text colour.
class NavTile : public QAbstractButton {
    Q_OBJECT
public:
    NavTile(const QString& iconName, const QString& label, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QString m_icon;
    bool m_hovered = false;
};

} // namespace brisklane
