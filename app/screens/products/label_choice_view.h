#pragma once

#include "components/painted_rows_view.h"

namespace brisklane {

class LabelChoiceModel;
class ShelfLabelsSession;

/// The products the shelf labels dialog offers, as one scrolling list of fixed-height rows, each
/// with its check box, name and detail line, painted by one delegate: only the rows in sight cost
/// anything, whatever the catalogue's size. A click on a row chooses its product, or leaves it out
/// again.
class LabelChoiceView : public PaintedRowsView {
    Q_OBJECT
public:
    LabelChoiceView(ShelfLabelsSession& session, const QString& currencySymbol,
                    QWidget* parent = nullptr);

    LabelChoiceModel* choiceModel() const { return m_model; }

protected:
    Hit hitAt(const QPoint& point) const override;
    void partClicked(Hit hit) override;

private:
    ShelfLabelsSession& m_session;
    LabelChoiceModel* m_model;
};

} // namespace brisklane
