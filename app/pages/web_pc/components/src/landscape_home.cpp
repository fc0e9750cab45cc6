/*
 * Limits the dragged pane width and holds the side panel's request in one process-wide object.
 * Each change stores all fields first and then signals once, so a reader never sees a new key with
 * old properties.
 */
#include "app/pages/web_pc/components/src/landscape_home.h"

#include <QtQml/QJSEngine>

#include <algorithm>

namespace korvella::webpc {

double dragCentreWidth(double width, double dx) {
  // From 350, a move of 30 stops at 360; a following -5 gives 355 at once.
  return std::clamp(width + dx, LandscapeHomeSizes::centreMin, LandscapeHomeSizes::centreMax);
}

LandscapeRightPaneState* LandscapeRightPaneState::instance() {
  // Never disposed: the window built after the next sign-in shows the last request again.
  static auto* state = new LandscapeRightPaneState;
  return state;
}

LandscapeRightPaneState* LandscapeRightPaneState::create(QQmlEngine*, QJSEngine*) {
  auto* state = instance();
  // Without this the QML engine could delete the object, leaving instance() with a dangling
  // pointer.
  QJSEngine::setObjectOwnership(state, QJSEngine::CppOwnership);
  return state;
}

void LandscapeRightPaneState::open(QQmlComponent* builder, const QString& key, const QVariantMap& properties) {
  builder_ = builder;
  key_ = key;
  properties_ = properties;
  animated_ = true;
  emit changed();
}

void LandscapeRightPaneState::closePane(bool animated) {
  // The empty builder is what makes hasBuilder false.
  builder_ = nullptr;
  key_.clear();
  properties_.clear();
  animated_ = animated;
  emit changed();
}

void LandscapeRightPaneState::openAdminMemberView(QQmlComponent* builder, const QString& communityId,
                                                  const QString& userId) {
  open(builder, communityId + QLatin1Char('_') + userId, {{"communityId", communityId}, {"userId", userId}});
}

}  // namespace korvella::webpc
