/*
 * Builds a card from a caption fixed at construction and a value that stays empty until setValue
 * is called. The value label is the only place the text is stored, so value() reads it back from
 * there.
 */
#include "screens/reports/stat_tile.h"

#include "components/text_style.h"

#include <QLabel>
#include <QVBoxLayout>

namespace brisklane {

StatTile::StatTile(const QString& label, const QString& objectName, QWidget* parent)
    : QFrame(parent)
    , m_value(styledLabel(QString(), TextStyle::title)) {
    setObjectName(objectName);
    setProperty("card", true);
    // Every tile gives its labels the same names; only the tile's own objectName, chosen by the
    // caller, tells them apart.
    m_value->setObjectName(QStringLiteral("statValue"));
    m_value->setStyleSheet(QStringLiteral("font-weight: 700;"));

    auto* caption = styledLabel(label, TextStyle::muted);
    caption->setObjectName(QStringLiteral("statLabel"));
    caption->setWordWrap(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->setSpacing(6);
    layout->addWidget(caption);
    // A caption that wraps on a narrow tile keeps the values of all tiles on one line.
    layout->addStretch(1);
    layout->addWidget(m_value);
}

void StatTile::setValue(const QString& value) {
    m_value->setText(value);
}

QString StatTile::value() const {
    return m_value->text();
}

} // namespace brisklane
