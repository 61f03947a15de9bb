#pragma once

#include "services/scan_detector.h"

#include <QObject>

class QLineEdit;

namespace brisklane {

/// Catches a keyboard-wedge scanner's codes anywhere in the application, whatever has the focus:
/// an application-wide key filter tells the scanner's bursts from typing (ScanDetector). A code
/// ended while the screen's own code input has the focus is left to that input, which takes it
/// with its Enter; any other code is handed over through scanned() and its Enter is consumed.
class WedgeScanner : public QObject {
    Q_OBJECT
public:
    /// Filters while it lives; goes with `parent`.
    WedgeScanner(QLineEdit* ownInput, QObject* parent);
    ~WedgeScanner() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void scanned(const QString& code);

private:
    QLineEdit* m_ownInput;
    ScanDetector m_detector;
};

} // namespace brisklane
