/*
 * Builds the Me tab's row list from three flags: a mobile browser gets just account and signOut,
 * whatever the other two say; elsewhere up to two optional rows precede eight fixed ones.
 */
#include "app/pages/home/tabs/profile/src/my_settings.h"

namespace korvella::home::profile {

std::vector<SettingsEntry> mySettingsEntries(const SettingsConditions& c) {
  using E = SettingsEntry;
  if (c.mobileBrowser) return {E::account, E::signOut};
  std::vector<E> out;
  if (c.helpCenterDisplay) out.push_back(E::helpBanner);
  if (c.walletEnabled) out.push_back(E::myAssets);
  for (E e : {E::myDynamics, E::account, E::settings, E::feedback, E::helpCenter, E::aboutUs, E::shareApp, E::signOut})
    out.push_back(e);
  return out;
}

}  // namespace korvella::home::profile
