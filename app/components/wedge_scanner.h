#pragma once

#include "services/scan_detector.h"

#include <QObject>

class QLineEdit;

namespace brisklane {

/// Catches a keyboard-wedge scanner's codes anywhere in the application: an application-wide key
/// filter tells the scanner's bursts from typing (ScanDetector). A code ended while the input it
/// leaves codes to has the focus is left to that input, which takes it with its Enter; any other
/// code is handed over through scanned() and its Enter is consumed.
class WedgeScanner : public QObject {
    Q_OBJECT
public:
    /// Which inputs keep a code typed into them.
    enum class LeavesTo {
        /// The screen's own code input alone: a code typed anywhere else is a scan.
        ownInput,
        /// Any input that takes typed text, so that typing in a form is never taken for a scan.
        anyTextInput,
    };

    /// Filters while it lives; goes with `parent`.
    WedgeScanner(QLineEdit* ownInput, QObject* parent, LeavesTo leavesTo = LeavesTo::ownInput);
    ~WedgeScanner() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void scanned(const QString& code);

private:
    bool leavesToFocus() const;

    QLineEdit* m_ownInput;
    LeavesTo m_leavesTo;
    ScanDetector m_detector;
};

} // namespace brisklane
