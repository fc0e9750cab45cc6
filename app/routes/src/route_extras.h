// Values that travel beside a location as a route's extra value.
#pragma once

#include <functional>
#include <optional>

#include <QtCore/QUrl>
#include <QtCore/QVariantMap>
#include <QtGui/QColor>

#include <qcoro/qcorotask.h>

namespace korvella::routes {

// The tabs of the friend pages.
enum class FriendPageType { all, request, block };

// The outside account a sign-in with another service brought; the routes hand
// it on unchanged.
struct ThirdPartyInfo {
  QVariantMap data;
};

// A QML view given to a dialog or sheet route: its component and properties.
struct QmlView {
  QUrl component;
  QVariantMap properties;
};

// The content of DialogRoute.
struct DialogContent {
  QmlView view;
};

struct EdgeInsets {
  double left = 0, top = 0, right = 0, bottom = 0;
};

// The parts of ModalSheetRoute's sheet.
struct ModalSheetParts {
  std::optional<QmlView> appBar;
  std::optional<QColor> background;
  QmlView body;
  std::optional<QmlView> bottomBar;
  std::optional<EdgeInsets> viewportPadding;
};

// The OK action of the confirmation routes; the dialog waits for it.
using OkAction = std::function<QCoro::Task<void>()>;

}  // namespace korvella::routes
