// The desktop home window's frame: the widths its panes start at and may be dragged to, and the request of the
// side panel at its right edge, which outlives the window (it is shown again when the window is built anew).
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QVariantMap>
#include <QtQml/QQmlComponent>

namespace korvella::webpc {

struct LandscapeHomeSizes {
  static constexpr double railWidth = 72;
  static constexpr double centreWidth = 254;
  static constexpr double centreMin = 192;
  static constexpr double centreMax = 360;
};

// One drag update of the centre separator: the movement is added to the width and the result clamped, so a
// pointer that went past an end moves the pane again as soon as it turns back.
double dragCentreWidth(double width, double dx);

// What the side panel shows: the component and the properties its view is made with, and a key: a request with
// another key makes the view anew, so opening it for another member replaces the first one's state.
class LandscapeRightPaneState : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(LandscapeRightPaneUtils)
  QML_SINGLETON
  Q_PROPERTY(QQmlComponent* builder READ builder NOTIFY changed)
  Q_PROPERTY(QString key READ key NOTIFY changed)
  Q_PROPERTY(QVariantMap properties READ properties NOTIFY changed)
  Q_PROPERTY(bool animated READ animated NOTIFY changed)
  Q_PROPERTY(bool hasBuilder READ hasBuilder NOTIFY changed)
  Q_PROPERTY(double railWidth READ railWidth CONSTANT)
  Q_PROPERTY(double initialCentreWidth READ initialCentreWidth CONSTANT)
  Q_PROPERTY(double centreMin READ centreMin CONSTANT)
  Q_PROPERTY(double centreMax READ centreMax CONSTANT)

 public:
  static LandscapeRightPaneState* instance();
  static LandscapeRightPaneState* create(QQmlEngine*, QJSEngine*);

  QQmlComponent* builder() const { return builder_; }
  QString key() const { return key_; }
  QVariantMap properties() const { return properties_; }
  bool animated() const { return animated_; }
  bool hasBuilder() const { return !builder_.isNull(); }
  double railWidth() const { return LandscapeHomeSizes::railWidth; }
  double initialCentreWidth() const { return LandscapeHomeSizes::centreWidth; }
  double centreMin() const { return LandscapeHomeSizes::centreMin; }
  double centreMax() const { return LandscapeHomeSizes::centreMax; }

  Q_INVOKABLE void open(QQmlComponent* builder, const QString& key = {}, const QVariantMap& properties = {});
  Q_INVOKABLE void closePane(bool animated = true);
  // The member administrator view of a community's member, keyed by both ids.
  Q_INVOKABLE void openAdminMemberView(QQmlComponent* builder, const QString& communityId, const QString& userId);
  Q_INVOKABLE double dragCentre(double width, double dx) const { return dragCentreWidth(width, dx); }

 signals:
  void changed();

 private:
  using QObject::QObject;
  QPointer<QQmlComponent> builder_;
  QString key_;
  QVariantMap properties_;
  bool animated_ = false;
};

}  // namespace korvella::webpc
