// The hand-written home and chat locations, and the tests that recognise them.
// Ids are inserted unchanged.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include "data_access_layer/src/models/report_bodies.h"

namespace korvella::routes::RoutePath {

QString homeCommunityLocation(const QString& communityId);
QString homeChannelLocation(const QString& channelId, const QString& communityId);
QString directMessageLocation(const QString& channelId);
QString groupChatMessageLocation(const QString& channelId);
QString notificationMessageLocation(const QString& channelId, const QString& channelTypeName);
// A ban's appeal: the feedback card on the desktop, the feedback pages on phones. Empty ids are left out.
QString banAppealLocation(models::FeedbackSource source, const QString& targetId, const QString& userId = {});

// The location with "visitor=true" set, other pairs kept.
QString withVisitorQuery(const QString& location);
bool isVisitorUri(const QString& uri);
// "/channels/<n>" or "/channels/<n>/<m>" with whole numbers; empty segments ignored.
bool isChannelsHomeUri(const QString& uri);
// An old stored "/channel/..." start path becomes "/channels/...".
QString migrateHomePath(const QString& location);

bool matchesRoutePath(const QStringList& segments, const QString& pattern);
bool isDirectMessagePathSegments(const QStringList& segments);
bool isGroupChatMessagePathSegments(const QStringList& segments);
bool isNotificationMessagePathSegments(const QStringList& segments);

}  // namespace korvella::routes::RoutePath
