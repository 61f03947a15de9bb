#pragma once

#include <QListView>

namespace brisklane {

/// A list of fixed-height rows painted by one delegate, whose parts act on a click: it keeps
/// the part under the mouse for the delegate's hover painting, and a part acts when the press
/// and the release both land on it.
class PaintedRowsView : public QListView {
    Q_OBJECT
public:
    /// A row (-1 for none) and a part of it: 0 for the row itself, others for its buttons.
    struct Hit {
        int row = -1;
        int part = 0;
        bool operator==(const Hit&) const = default;
    };

    explicit PaintedRowsView(QWidget* parent = nullptr);

    /// What the mouse is over.
    Hit hovered() const { return m_hovered; }

protected:
    /// The part at a point of the viewport; a Hit without a row where nothing acts.
    virtual Hit hitAt(const QPoint& point) const = 0;
    /// A part was clicked.
    virtual void partClicked(Hit hit) = 0;
    /// Forgets the hovered and pressed parts, when the rows change under them.
    void forgetMouse();

    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void setHovered(Hit hit);

    Hit m_hovered;
    Hit m_pressed;
};

} // namespace brisklane
