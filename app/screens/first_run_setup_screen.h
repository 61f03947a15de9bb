#pragma once

#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

class QComboBox;
class QLineEdit;

namespace brisklane {

class AppState;
class BusyButton;
class ChoiceRow;
class ErrorBanner;

/// The first start of a till, two ways in: "Set up this till" creates the business and its super
/// admin on this computer's own service, then signs in; "Join a shop's service" points the till
/// at the service another computer keeps for the shop, then shows that service's sign-in.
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

    /// The two ways in, in the order their buttons show.
    enum class Way { setUp, join };
    void showWay(Way way);
    Way way() const { return m_way; }

public slots:
    void submit();

private:
    QWidget* setUpPage();
    QWidget* joinPage();
    QCoro::Task<> createStore(QString businessName, QString profile, QString ownerName,
                              QString email, QString password);

    AppState& m_state;
    Way m_way = Way::setUp;
    ChoiceRow* m_ways;
    QWidget* m_setUpPage;
    QWidget* m_joinPage;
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
