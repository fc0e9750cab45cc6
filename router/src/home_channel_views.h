// The desktop chat pane's view for a channel, for the home screen's QML.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace korvella::router {

class HomeChannelViews : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
 public:
  using QObject::QObject;
  // channelType: the channel's type code, or -1 when the channel map does not hold it.
  // {view: the view's screen name, key: the channel id for the keyed views, else empty, screen: the view's
  // built screen, empty while it is not built}.
  Q_INVOKABLE QVariantMap choose(const QString& channelId, int channelType) const;
};

}  // namespace korvella::router
