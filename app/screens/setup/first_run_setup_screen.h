#pragma once

#include <QWidget>

class QComboBox;
class QLineEdit;

namespace brisklane {

class AppState;
class BusyButton;
class ChoiceRow;
class ErrorBanner;
class SetupSession;

/// The first start of a till, two ways in: "Set up this till" creates the business and its super
/// admin on this computer's own service, then signs in; "Join a shop's service" points the till
/// at the service another computer keeps for the shop, then shows that service's sign-in.
class FirstRunSetupScreen : public QWidget {
    Q_OBJECT
public:
    explicit FirstRunSetupScreen(AppState& state, QWidget* parent = nullptr);

    SetupSession* session() const { return m_session; }
    /// The chosen profile's value; "RETAIL" when the choice is cleared.
    QString businessProfile() const;

    /// The two ways in, in the order their buttons show.
    enum class Way { setUp, join };
    void showWay(Way way);
    Way way() const { return m_way; }

private:
    QWidget* setUpPage();
    QWidget* joinPage();
    /// Hands the inputs as they now are to the form.
    void edited();
    void showProgress();

    AppState& m_state;
    SetupSession* m_session;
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
