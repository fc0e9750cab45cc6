// The bare baseline of the friend pickers' benchmarks: a ListView over a plain array of the same names with the
// same letter sections, filtered by a plain loop (`search`). The caller sizes it and gives it `all`.
#pragma once

#include <QtCore/QString>
#include <QtCore/QVariantList>
#include <QtCore/QVariantMap>

#include <vector>

#include "business_layer/src/providers/contacts/friend_model.h"

namespace korvella::bench {

inline constexpr const char* kBareFriendList = R"(
import QtQuick
ListView {
  property var all: []
  model: all
  section.property: "tag"
  section.delegate: Text { required property string section; text: section; height: 28; font.pixelSize: 12 }
  delegate: Row {
    required property var modelData
    height: 56; spacing: 12
    Rectangle { width: 40; height: 40; radius: 20; color: "#ddd" }
    Column { Text { text: modelData.name; font.pixelSize: 14 } Text { text: modelData.username; font.pixelSize: 12 } }
  }
  function search(text) {
    const out = []
    for (let i = 0; i < all.length; ++i)
      if (all[i].name.toLowerCase().indexOf(text) >= 0 || all[i].username.indexOf(text) >= 0) out.push(all[i])
    model = out
  }
}
)";

// The array the bare list shows: each friend's letter, nickname and user name.
inline QVariantList bareFriendRows(const std::vector<bl::FriendInfo>& friends) {
  QVariantList rows;
  for (const auto& f : friends)
    rows << QVariantMap{{"tag", f.tagIndex},
                        {"name", QString::fromStdString(f.user.nickname)},
                        {"username", QString::fromStdString(f.user.username)}};
  return rows;
}

}  // namespace korvella::bench
