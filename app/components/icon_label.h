#pragma once

#include "theme/app_tokens.h"

#include <QWidget>

namespace brisklane {

/// One icon of the set, square, in a colour of the current theme (or a fixed colour).
class IconLabel : public QWidget {
    Q_OBJECT
public:
    IconLabel(const QString& iconName, TokenRole role, int size, QWidget* parent = nullptr);
    IconLabel(const QString& iconName, const QColor& color, int size, QWidget* parent = nullptr);

    void setColor(const QColor& color);
    QSize sizeHint() const override { return {m_size, m_size}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_name;
    TokenRole m_role = nullptr;
    QColor m_color;
    int m_size;
};

} // namespace brisklane
