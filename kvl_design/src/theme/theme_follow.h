// The theme a painted item reads its tones from, as the kvl buttons and the call bar faces follow it: the nearest
// attached theme already made above the item, else the switcher.
#pragma once

#include <QtCore/QMetaObject>
#include <QtCore/QObject>
#include <QtCore/QPointer>

#include "kvl_design/src/theme/theme.h"

namespace korvella::design {

struct ThemeSource {
  QPointer<QObject> source;
  QMetaObject::Connection tokensLink;

  // The attached theme followed, or null while the switcher is.
  ThemeAttached* attached() const { return qobject_cast<ThemeAttached*>(source.data()); }
};

// Finds the theme again for `item`; when it is another than the one followed, moves `slot`'s link to its
// tokensChanged. Returns whether it moved. Once the switcher has gone (items torn down after the application), the
// followed theme stays as it is.
template <typename Receiver, typename Item>
bool followNearestTheme(ThemeSource& theme, Item* item, Receiver* receiver, void (Receiver::*slot)()) {
  ThemeSwitcher* switcher = ThemeSwitcher::instance();
  if (!switcher) return false;
  QObject* source = existingTheme(item);
  if (!source) source = switcher;
  if (source == theme.source) return false;
  QObject::disconnect(theme.tokensLink);
  theme.source = source;
  if (auto* attached = qobject_cast<ThemeAttached*>(source))
    theme.tokensLink = QObject::connect(attached, &ThemeAttached::tokensChanged, receiver, slot);
  else
    theme.tokensLink = QObject::connect(switcher, &ThemeSwitcher::tokensChanged, receiver, slot);
  return true;
}

// The same for an item that follows its own theme.
template <typename Item>
bool followNearestTheme(ThemeSource& theme, Item* item, void (Item::*slot)()) {
  return followNearestTheme(theme, item, item, slot);
}

// The tones a follower of `attached` (null while the switcher is followed) paints with: the light ones once the
// switcher has gone, as an attached theme reads then.
inline KvlDesignTokensBundle followedTokens(const ThemeAttached* attached) {
  if (attached) return attached->tokens();
  const ThemeSwitcher* switcher = ThemeSwitcher::instance();
  return switcher ? switcher->tokens() : KvlDesignTokensBundle::light();
}

}  // namespace korvella::design
