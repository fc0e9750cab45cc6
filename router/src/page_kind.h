// How a route's screen is presented, and the platform switch that picks it.
#pragma once

#include <QtCore/QString>

namespace korvella::router {

enum class PageKind {
  standard,            // default transition, keeps state
  noTransition,        // 0 ms both ways: the right-hand pane of the desktop frame
  landscapeCommunity,  // no transition, with the community's banned and visitor overlays
  dialog,              // DialogPage
  modalSheet,          // CommonModalSheetPage around a ModalSheetScaffold
  swipeable,           // SwipeablePage: slides in, closes by a drag to the right
  none,                // an entry that only groups children; shows nothing of its own
};

QString pageKindName(PageKind kind);

struct DialogSettings {
  bool barrierDismissible = true;
  double borderRadius = 16;
  bool transparent = false;
  bool removePadding = false;
  bool hideWhenCovered = false;
  bool operator==(const DialogSettings&) const = default;
};

struct PageSpec {
  PageKind kind = PageKind::standard;
  DialogSettings dialog;
  bool operator==(const PageSpec&) const = default;
};

// The platform predicates routes choose by. The desktop build is landscape;
// tests switch it.
struct Platform {
  bool desktop = true;
  bool mobileBrowser = false;
  bool isLandscape() const { return desktop && !mobileBrowser; }
};
const Platform& platform();
void setPlatform(Platform p);

}  // namespace korvella::router
