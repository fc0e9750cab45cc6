// The theme a painted call-bar face reads its tones from, followed as the kvl buttons follow theirs: the nearest
// attached theme already made above the item, else the switcher.
#pragma once

#include <QtCore/QMetaObject>
#include <QtCore/QObject>
#include <QtCore/QPointer>

#include "kvl_design/src/theme/theme.h"

namespace korvella::call {

struct ThemeSource {
  QPointer<QObject> source;
  QMetaObject::Connection tokensLink;

  // The attached theme followed, or null while the switcher is.
  design::ThemeAttached* attached() const { return qobject_cast<design::ThemeAttached*>(source.data()); }
};

// Finds the theme again for `item`; when it is another than the one followed, moves `slot`'s link to its
// tokensChanged. Returns whether it moved.
template <typename Item>
bool followNearestTheme(ThemeSource& theme, Item* item, void (Item::*slot)()) {
  QObject* source = design::existingTheme(item);
  if (!source) source = design::ThemeSwitcher::instance();
  if (source == theme.source) return false;
  QObject::disconnect(theme.tokensLink);
  theme.source = source;
  if (auto* attached = qobject_cast<design::ThemeAttached*>(source))
    theme.tokensLink = QObject::connect(attached, &design::ThemeAttached::tokensChanged, item, slot);
  else
    theme.tokensLink =
        QObject::connect(design::ThemeSwitcher::instance(), &design::ThemeSwitcher::tokensChanged, item, slot);
  return true;
}

}  // namespace korvella::call
