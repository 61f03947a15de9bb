#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;

namespace brisklane {

class AppState;
class BrandingPanel;
class BusyButton;
class ErrorBanner;
class SignInSession;

/// Staff sign-in: the brand panel beside the form from 860 pixels wide, the form alone with the
/// logo above it when narrower, and the vendor footer below.
class LoginScreen : public QWidget {
    Q_OBJECT
public:
    /// At this width and above the brand panel shows beside the form.
    static constexpr int wideLayoutWidth = 860;

    explicit LoginScreen(AppState& state, QWidget* parent = nullptr);

    bool isWideLayout() const;
    SignInSession* session() const { return m_session; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showState();
    void showProgress();
    void applyLayout();
    void edited();

    AppState& m_state;
    SignInSession* m_session;
    BrandingPanel* m_brand;
    QLabel* m_narrowLogo;
    QLabel* m_title;
    QLineEdit* m_email;
    QLineEdit* m_password;
    ErrorBanner* m_error;
    BusyButton* m_signIn;
};

} // namespace brisklane
