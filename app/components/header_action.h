#pragma once

#include <QString>

class QPushButton;

namespace brisklane {

/// The action button a page header carries at its right ("Add vendor", say): a themed icon
/// before the text, named `name` for tests.
QPushButton* headerAction(const QString& icon, const QString& text, const char* name);

} // namespace brisklane
