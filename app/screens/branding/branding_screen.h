#pragma once

#include <QWidget>

namespace brisklane {

class AppState;
class SettingsSession;

/// "Branding & settings": the business settings that apply to every till, edited across the
/// identity (super admin only), business, cloud sync and contact cards and sent together by
/// "Save settings", after which the whole window follows them; and the cards that act at once:
/// product categories, "Sync now", this till's service, and (for the super admin) the database
/// backup. Each card loads and sends its own; the screen lays them out.
class BrandingScreen : public QWidget {
    Q_OBJECT
public:
    explicit BrandingScreen(AppState& state, QWidget* parent = nullptr);

    /// The settings form that the cards share.
    SettingsSession* settings() const { return m_settings; }

private:
    SettingsSession* m_settings;
};

} // namespace brisklane
