/*
 * Shows the session's products as a clickable list with check boxes. The view makes the model over
 * the session. The delegate takes each row's texts and check state from the model's roles, and the
 * hover state from the view. A click runs the other way: the hit row becomes a product through the
 * model, and the session flips the choice for that product's id.
 */
#include "screens/products/label_choice_view.h"

#include "components/app_check_box.h"
#include "components/row_painter.h"
#include "screens/products/label_choice_model.h"
#include "sessions/shelf_labels_session.h"
#include "theme/app_theme.h"

#include <QPainter>
#include <QStyledItemDelegate>

namespace brisklane {

namespace {

constexpr int labelChoiceRowHeight = 52;
constexpr int labelChoiceInset = 12;
constexpr int labelChoiceBoxSide = 18;

// Paints a row: hovered in the neutral tint, its check box, then its name over its detail.
class LabelChoiceDelegate : public QStyledItemDelegate {
public:
    explicit LabelChoiceDelegate(LabelChoiceView* view)
        : QStyledItemDelegate(view)
        , m_view(view) {}

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return {0, labelChoiceRowHeight};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const AppTokens t = tokensOf();
        const QRect row = option.rect;
        QPainter& p = *painter;
        if (m_view->hovered().row == index.row())
            p.fillRect(row, t.surfaceAlt);
        if (index.row() + 1 < index.model()->rowCount())
            paintRowDivider(p, row, t);
        // Centres the box: for a row with top 0 and height 52, center().y() is 25, so the box
        // starts at 25 - 9 + 1 = 17 and leaves 17 pixels above and below.
        const QRect box(row.left() + labelChoiceInset,
                        row.center().y() - labelChoiceBoxSide / 2 + 1, labelChoiceBoxSide,
                        labelChoiceBoxSide);
        const bool checked = index.data(Qt::CheckStateRole).value<Qt::CheckState>() == Qt::Checked;
        paintCheckBox(p, box, checked, true, false, t, m_view->devicePixelRatioF());
        const QRectF texts(box.right() + labelChoiceInset, row.top(),
                           row.right() - box.right() - 2 * labelChoiceInset, row.height());
        paintRowTexts(p, texts, index.data(Qt::DisplayRole).toString(),
                      index.data(LabelChoiceModel::detailRole).toString(), option.font, t);
    }

private:
    LabelChoiceView* m_view;
};

} // namespace

LabelChoiceView::LabelChoiceView(ShelfLabelsSession& session, const QString& currencySymbol,
                                 QWidget* parent)
    : PaintedRowsView(parent)
    , m_session(session)
    , m_model(new LabelChoiceModel(session, currencySymbol, this)) {
    setObjectName(QStringLiteral("labelChoices"));
    setModel(m_model);
    setItemDelegate(new LabelChoiceDelegate(this));
    // After a reset the same row number may belong to another product or to none.
    connect(m_model, &QAbstractItemModel::modelReset, this, &LabelChoiceView::forgetMouse);
}

PaintedRowsView::Hit LabelChoiceView::hitAt(const QPoint& point) const {
    // The whole row is one target, so the part is always 0; a point below the last row gives row
    // -1.
    return {indexAt(point).row(), 0};
}

void LabelChoiceView::partClicked(Hit hit) {
    if (const Product* product = m_model->productAt(hit.row))
        m_session.choose(product->id, !m_session.isChosen(product->id));
}

} // namespace brisklane
