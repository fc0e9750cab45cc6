#include "router/src/page_kind.h"

namespace korvella::router {

QString pageKindName(PageKind kind) {
  switch (kind) {
    case PageKind::standard:
      return QStringLiteral("standard");
    case PageKind::noTransition:
      return QStringLiteral("noTransition");
    case PageKind::landscapeCommunity:
      return QStringLiteral("landscapeCommunity");
    case PageKind::dialog:
      return QStringLiteral("dialog");
    case PageKind::modalSheet:
      return QStringLiteral("modalSheet");
    case PageKind::swipeable:
      return QStringLiteral("swipeable");
    case PageKind::none:
      return QStringLiteral("none");
    case PageKind::transparent:
      return QStringLiteral("transparent");
    case PageKind::fade:
      return QStringLiteral("fade");
  }
  return {};
}

namespace {
Platform& currentPlatform() {
  static Platform p;
  return p;
}
}  // namespace

const Platform& platform() { return currentPlatform(); }
void setPlatform(Platform p) { currentPlatform() = p; }

}  // namespace korvella::router
