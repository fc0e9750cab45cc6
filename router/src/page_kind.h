// How a route's screen is presented, and the platform switch that picks it.
#pragma once

#include <optional>
#include <utility>

#include <QtCore/QList>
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
  transparent,         // not opaque (the pages below stay drawn), no entrance transition of its own
  fade,                // opaque, fades in by its own 300 ms animation instead of sliding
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

// The dialog frame (the app's GeneralDialog) a dialog page holds its screen in.
// A width of 0 and no width type: the screen is the dialog's whole content.
struct DialogFrame {
  double width = 0;
  QString widthType;  // a standard dialog width by name ("larger"), resolved by the dialog component
  std::optional<double> maxHeight;
  double paddingLeft = 0, paddingTop = 0, paddingRight = 0, paddingBottom = 0;
  bool closeButton = false;
  QString clip = QStringLiteral("none");  // "none", "hardEdge" or "antiAlias"
  QString background;                     // a colour token; empty keeps the frame's own
  QString titleKey;                       // a catalogue key for the frame's title block; empty: none
  bool present() const { return width > 0 || !widthType.isEmpty(); }
  bool operator==(const DialogFrame&) const = default;
};

// The two forms of a modal sheet that takes its height from the route.
enum class SheetForm { none, compact, fullsize };

struct PageSpec {
  PageKind kind = PageKind::standard;
  DialogSettings dialog;
  DialogFrame frame;
  bool lightTheme = false;        // the screen keeps the light colours whatever the theme
  bool fullscreenDialog = false;  // a standard page that enters as a full-screen dialog
  SheetForm sheet = SheetForm::none;
  bool swipeDismissible = true;  // modal sheets: a downward swipe closes
  // What the route hands its screen beyond the location (a title, an address), by name.
  QList<std::pair<QString, QString>> screenArguments;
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
