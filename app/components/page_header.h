#pragma once

#include <QWidget>

class QLabel;

namespace brisklane {

/// A screen's first row: title and subtitle on the left, an optional action top-right.
class PageHeader : public QWidget {
    Q_OBJECT
public:
    PageHeader(const QString& title, const QString& subtitle, QWidget* action = nullptr,
               QWidget* parent = nullptr);

    void setTitle(const QString& title);
    void setSubtitle(const QString& subtitle);

private:
    QLabel* m_title;
    QLabel* m_subtitle;
};

} // namespace brisklane
