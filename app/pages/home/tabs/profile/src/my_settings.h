// The entries of the Me tab's settings list and when each is shown.
#pragma once

#include <vector>

namespace korvella::home::profile {

struct SettingsConditions {
  bool mobileBrowser = false;
  bool walletEnabled = false;
  bool helpCenterDisplay = false;  // "help_center_display", absent = false
};

enum class SettingsEntry {
  helpBanner,
  myAssets,
  myDynamics,
  account,
  settings,
  feedback,
  helpCenter,
  aboutUs,
  shareApp,
  signOut
};

// Top to bottom.
std::vector<SettingsEntry> mySettingsEntries(const SettingsConditions& c);

}  // namespace korvella::home::profile
