#include <gtest/gtest.h>

#include "app/pages/web_pc/components/settings/src/community_settings_web.h"

namespace {

using korvella::Json;
using korvella::webpc::settings::splitOverviewSave;

TEST(OverviewSave, EachChangeGoesWhereItBelongs) {
  struct Case {
    const char* what;
    QVariantMap patch;
    bool canManage;
    Json prefs, community;
    bool uploadIcon, uploadBanner;
  };
  const QString picked = QStringLiteral("/tmp/icon.png");
  const Case cases[] = {
      {"the notification level alone updates only the preferences",
       {{"community_notification", 1}}, true, Json{{"community_notification", 1}}, Json::object(), false, false},
      {"a deleted icon is sent as null", {{"icon", QVariant()}}, true, Json::object(), Json{{"icon", nullptr}}, false,
       false},
      {"a picked icon is uploaded first", {{"icon", picked}}, true, Json::object(), Json{{"icon", nullptr}}, true, false},
      {"a picked banner is uploaded first", {{"banner_image", QStringLiteral("/tmp/b.png")}}, true, Json::object(),
       Json{{"banner_image", nullptr}}, false, true},
      {"plain fields keep their JSON types",
       {{"name", QStringLiteral("New")}, {"flags", 68.0}, {"send_random_welcome_msg", false}}, true, Json::object(),
       Json{{"flags", 68}, {"name", "New"}, {"send_random_welcome_msg", false}}, false, false},
      {"without the right to manage only the member's own level is kept",
       {{"name", QStringLiteral("New")}, {"icon", QVariant()}, {"community_notification", 2}}, false,
       Json{{"community_notification", 2}}, Json::object(), false, false},
  };
  for (const auto& c : cases) {
    const auto out = splitOverviewSave(c.patch, c.canManage, picked, QStringLiteral("/tmp/b.png"));
    EXPECT_EQ(out.prefs, c.prefs) << c.what;
    EXPECT_EQ(out.community, c.community) << c.what;
    EXPECT_EQ(out.uploadIcon, c.uploadIcon) << c.what;
    EXPECT_EQ(out.uploadBanner, c.uploadBanner) << c.what;
  }
}

}  // namespace
