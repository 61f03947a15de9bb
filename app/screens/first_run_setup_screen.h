#pragma once

#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

class QComboBox;
class QLineEdit;

namespace brisklane {

class AppState;
class BusyButton;
class ErrorBanner;

/// Creates the business and its super admin on a service that has neither, then signs in.
class FirstRunSetupScreen : public QWidget {
    Q_OBJECT
public:
    explicit FirstRunSetupScreen(AppState& state, QWidget* parent = nullptr);

    /// The first failed check's message, in the order the form reads; none when all pass.
    static std::optional<QString> validate(const QString& businessName, const QString& ownerName,
                                           const QString& email, const QString& password,
                                           const QString& confirmation);

    /// The chosen profile's value; "RETAIL" when the choice is cleared.
    QString businessProfile() const;

public slots:
    void submit();

private:
    QCoro::Task<> createStore(QString businessName, QString profile, QString ownerName,
                              QString email, QString password);

    AppState& m_state;
    QLineEdit* m_businessName;
    QComboBox* m_profile;
    QLineEdit* m_ownerName;
    QLineEdit* m_email;
    QLineEdit* m_password;
    QLineEdit* m_confirm;
    ErrorBanner* m_error;
    BusyButton* m_create;
};

} // namespace brisklane
