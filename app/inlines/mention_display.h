// Whether a mention in message text concerns the signed-in user, and so is
// set off when the "highlightMentionMe" experiment is on: the user's own id
// in either user form, the community's everyone role (its id is the
// community's), or a role the user holds in that community.
#pragma once

#include <QtCore/QString>

#include <vector>

#include "business_layer/src/utils/text_utils.h"

namespace korvella::inlines {

class NameSource;

class MentionDisplay {
 public:
  struct Me {
    QString userId;
    QString communityId;          // of the surrounding context; "" outside any
    std::vector<QString> roleIds;  // held in that community
  };
  static bool _checkMentionMe(const bl::MentionSign& sign, const Me& me);
  // The highlight: the experiment on and the mention concerning the user.
  static bool highlighted(const bl::MentionSign& sign, const QString& communityId, const NameSource& names);
};

}  // namespace korvella::inlines
