// The words for community permissions: the title and description every screen that names a permission
// shows, and the wording of a channel's overwrite editor, where four permissions read differently.
// Texts follow the active language; a new pair is made on each call.
#pragma once

#include <QtCore/QString>

#include "business_layer/src/permission/permission.h"
#include "data_access_layer/src/models/channel_type.h"

namespace korvella::app {

struct PermissionDesc {
  QString title;
  QString description;
};

struct PermissionExt {
  // Total over the enumeration.
  static PermissionDesc getDesc(bl::Permission p);
  // Only the channel's type is read: manageRoles reads as a channel-permission right everywhere; a forum
  // renames sending, managing and commenting after questions.
  static PermissionDesc getDescForChannel(bl::Permission p, models::ChannelType channelType);
};

}  // namespace korvella::app
