/*
 * Builds the modal dialog that picks products for shelf labels and keeps it in step with a
 * ShelfLabelsSession, which holds the choice, the copies and the state of the print. Input goes
 * straight to the session: the search box, the copies box and the buttons are connected to its
 * slots. The way back is two signals, choiceChanged and printChanged, whose handlers here read the
 * session again and rewrite their widgets. The constructor runs both handlers once at its end, so
 * the first view is made by the same code as later ones.
 */
#include "screens/products/shelf_labels_dialog.h"

#include "components/error_banner.h"
#include "components/labelled_field.h"
#include "components/saved_file.h"
#include "components/section_card.h"
#include "components/text_style.h"
#include "models/business_settings.h"
#include "models/counted_text.h"
#include "screens/products/catalogue_files.h"
#include "screens/products/label_choice_view.h"
#include "sessions/shelf_labels_session.h"
#include "state/app_state.h"
#include "theme/icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace brisklane {

namespace {

constexpr int labelsDialogWidth = 520;
constexpr int labelChoicesHeight = 320;

// "6 labels for 3 products".
QString labelCountText(const ShelfLabelsSession& session) {
    // With nothing chosen the line asks for a choice instead of counting zero labels for zero
    // products.
    if (session.chosenCount() == 0)
        return QStringLiteral("Choose the products to label.");
    return countedText(session.labelCount(), QStringLiteral("label"), QStringLiteral("labels")) +
           QStringLiteral(" for ") + countedProducts(session.chosenCount());
}

} // namespace

// The session must exist before the choice view, whose constructor takes a reference to it; this
// holds because m_session is declared ahead of m_choices. The session is a child of the dialog and
// goes with it.
ShelfLabelsDialog::ShelfLabelsDialog(AppState& state, SharedCatalogue catalogue, QWidget* parent)
    : QDialog(parent)
    , m_session(new ShelfLabelsSession(
          state, std::move(catalogue),
          [self = QPointer<QWidget>(this)](QByteArray bytes) {
              // The QPointer reads as null once the dialog is destroyed, so bytes that arrive late
              // do not reach a dangling pointer.
              return saveBytes(self, std::move(bytes), shelfLabelsSaveRequest());
          },
          this))
    , m_search(new QLineEdit)
    , m_choices(new LabelChoiceView(*m_session, currencySymbolOf(state.settings())))
    , m_copies(new QSpinBox)
    , m_count(styledLabel(QString(), TextStyle::muted))
    , m_failure(new ErrorBanner)
    , m_saved(styledLabel(QString(), TextStyle::success))
    , m_close(new QPushButton(QStringLiteral("Close")))
    , m_print(new QPushButton) {
    setObjectName(QStringLiteral("shelfLabelsDialog"));
    setWindowTitle(QStringLiteral("Print labels"));
    setModal(true);
    setFixedWidth(labelsDialogWidth);

    m_search->setObjectName(QStringLiteral("labelSearch"));
    m_search->setPlaceholderText(QStringLiteral("Search by name or barcode…"));
    m_search->addAction(themedIcon(QStringLiteral("search"), &AppTokens::textMuted),
                        QLineEdit::LeadingPosition);
    connect(m_search, &QLineEdit::textChanged, m_session, &ShelfLabelsSession::search);
    auto* all = new QPushButton(QStringLiteral("All in the list"));
    all->setObjectName(QStringLiteral("chooseAllLabelsButton"));
    all->setCursor(Qt::PointingHandCursor);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a line edit
    // clicks the default one. Without this, Enter in the search box could check the whole list.
    all->setAutoDefault(false);
    connect(all, &QPushButton::clicked, m_session, &ShelfLabelsSession::chooseAllShown);
    auto* searchRow = new QHBoxLayout;
    searchRow->setSpacing(10);
    searchRow->addWidget(m_search, 1);
    searchRow->addWidget(all);

    auto* list = new SectionCard(m_choices, 4);
    list->setFixedHeight(labelChoicesHeight);

    m_copies->setObjectName(QStringLiteral("labelCopies"));
    // The range comes before the value, because a spin box clamps a value to the range it has at
    // that moment, 0 to 99 until set.
    m_copies->setRange(1, maxLabelCopies);
    m_copies->setButtonSymbols(QAbstractSpinBox::NoButtons);
    m_copies->setValue(m_session->copies());
    m_copies->setFixedWidth(120);
    // Connected after the first value is set, so showing the session's own number is not reported
    // back to it as an edit.
    connect(m_copies, &QSpinBox::valueChanged, m_session, &ShelfLabelsSession::setCopies);
    m_count->setObjectName(QStringLiteral("labelCount"));
    auto* copiesRow = new QHBoxLayout;
    copiesRow->setSpacing(14);
    copiesRow->addWidget(new LabelledField(QStringLiteral("Copies"), m_copies));
    copiesRow->addWidget(m_count, 1, Qt::AlignBottom);

    m_failure->setObjectName(QStringLiteral("labelsFailure"));
    m_saved->setObjectName(QStringLiteral("labelsSaved"));
    m_saved->setWordWrap(true);
    m_saved->setTextInteractionFlags(Qt::TextSelectableByMouse);

    m_close->setObjectName(QStringLiteral("closeLabelsButton"));
    m_print->setObjectName(QStringLiteral("printShelfLabelsButton"));
    m_print->setProperty("variant", "filled");
    for (QPushButton* button : {m_close, m_print}) {
        button->setMinimumHeight(40);
        button->setCursor(Qt::PointingHandCursor);
        button->setAutoDefault(false);
    }
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_print, &QPushButton::clicked, m_session, &ShelfLabelsSession::print);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_close, 1);
    buttons->addWidget(m_print, 2);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(22, 20, 22, 20);
    layout->setSpacing(10);
    layout->addWidget(styledLabel(QStringLiteral("Print labels"), TextStyle::heading));
    auto* lead = styledLabel(
        QStringLiteral("Choose the products to label; each label carries the name, the price and "
                       "the barcode, 24 to an A4 sheet."),
        TextStyle::muted);
    lead->setWordWrap(true);
    layout->addWidget(lead);
    layout->addLayout(searchRow);
    layout->addWidget(list);
    layout->addLayout(copiesRow);
    layout->addWidget(m_failure);
    layout->addWidget(m_saved);
    layout->addLayout(buttons);

    connect(m_session, &ShelfLabelsSession::choiceChanged, this, &ShelfLabelsDialog::showChoice);
    connect(m_session, &ShelfLabelsSession::printChanged, this, &ShelfLabelsDialog::showPrint);
    showChoice();
    showPrint();
}

// Close, Escape and the window's own close button all arrive here, so this one test covers them.
void ShelfLabelsDialog::reject() {
    if (!m_session->isPrinting())
        QDialog::reject();
}

// Print depends on the choice as well as on a running print, so both handlers set the button from
// the same canPrint, and either signal alone leaves it right.
void ShelfLabelsDialog::showChoice() {
    m_count->setText(labelCountText(*m_session));
    m_print->setEnabled(m_session->canPrint());
}

void ShelfLabelsDialog::showPrint() {
    const bool printing = m_session->isPrinting();
    m_print->setText(printing ? QStringLiteral("Printing…") : QStringLiteral("Print labels"));
    m_print->setEnabled(m_session->canPrint());
    m_close->setEnabled(!printing);
    m_failure->setMessage(m_session->failure());
    const auto& savedTo = m_session->savedTo();
    // Without a saved file the old path is wiped and the label hidden, so it takes no room in the
    // layout.
    m_saved->setText(savedTo ? QStringLiteral("Labels saved to ") + *savedTo : QString());
    m_saved->setVisible(savedTo.has_value());
}

} // namespace brisklane
