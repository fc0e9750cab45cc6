// What the phone's bot pages reach beyond their models: the route that opened them (the bot, the community,
// where the flow began and the app record passed beside the location), the pushes between them, and where
// the success sheets lead.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QtCore/QObject>
#include <QtCore/QVariantMap>
#include <QtGui/QColor>

#include <QtQuick/QQuickItem>

namespace korvella::robot {

// The sentence with the stretch between the two "##" markers drawn alone in `marked`, the rest as it stands;
// everything escaped. A sentence without a pair of markers is only escaped.
QString markedSentence(const QString& sentence, const QColor& marked);

class RobotPages : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
 public:
  using QObject::QObject;
  // {botId, initialCommunityId, source, appJson} of the add, options or install route the item is shown in.
  Q_INVOKABLE QVariantMap routeOf(QQuickItem* item) const;
  // The community of the market route the item is shown in.
  Q_INVOKABLE QString marketCommunityOf(QQuickItem* item) const;
  Q_INVOKABLE void pushAddPage(const QString& botId, const QString& initialCommunityId, int source,
                               const QString& appJson) const;
  Q_INVOKABLE void pushInstallPage(const QString& botId, const QString& appJson) const;
  // Back to the home route, every page above it closed, then the direct conversation with the bot.
  Q_INVOKABLE void homeAndChat(const QString& botId) const;
  // The home window's first tab, then the community's welcome channel.
  Q_INVOKABLE void goToCommunity(const QString& communityId, const QString& welcomeChannelId) const;
  Q_INVOKABLE QString addedSentence(const QString& appName, const QString& communityName, const QColor& marked) const;
  // The page's app as the pages read it (see appValue); empty for no record.
  Q_INVOKABLE QVariantMap app(const QString& appJson) const;
};

}  // namespace korvella::robot
