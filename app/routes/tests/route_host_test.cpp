// Every location of the table opens a page in the host: its screen, the
// placeholder naming the route, or the error page; never a crash.
#include <gtest/gtest.h>

#include <tuple>

#include "app/routes/generated/app_routes.h"
#include "router/src/router_host.h"

namespace {

namespace router = korvella::router;
using korvella::router::PageStackModel;

TEST(RouteHost, EveryLocationOpensAPage) {
  for (const auto platform : {router::Platform{true, false}, router::Platform{false, false}}) {
    router::setPlatform(platform);
    router::Router r(korvella::routes::appRoutes());
    router::RouterHost host(r);
    for (const auto& [name, url] : korvella::routes::builtScreens().asKeyValueRange()) host.registerScreen(name, url);
    auto* model = host.pages();
    for (const auto& sample : korvella::routes::routeSamples()) {
      r.go(sample.fullLocation);
      ASSERT_GE(model->rowCount(), 1);
      const auto top = model->index(model->rowCount() - 1, 0);
      const bool error = model->data(top, PageStackModel::IsErrorRole).toBool();
      if (sample.needsExtra) {
        EXPECT_TRUE(error) << sample.name.toStdString();
        continue;
      }
      if (error) {
        // Only the desktop-only entry is unknown to the portrait list.
        EXPECT_EQ(sample.name, "CommunityExplorePageResultRoute");
        continue;
      }
      // "/" redirects to another page on the desktop.
      if (sample.name != "HomeRoute") {
        EXPECT_EQ(model->data(top, PageStackModel::RouteNameRole).toString(), sample.name);
      }
      // A built screen opens its QML file; any other the placeholder.
      const QString screenName = model->data(top, PageStackModel::ScreenNameRole).toString();
      EXPECT_EQ(model->data(top, PageStackModel::ScreenRole).toUrl(), korvella::routes::builtScreens().value(screenName))
          << sample.name.toStdString();
    }
  }
  router::setPlatform({});
}

// A layout switched after the table was built: the page kind and its screen follow it together, so the phone
// browser's wizard does not open the desktop dialog's screen as a standard page, nor the phone's "/friend" or
// account page the desktop's friend panes or settings dialog.
TEST(RouteHost, AScreenByPlatformFollowsAPlatformSetLater) {
  router::setPlatform(router::Platform{true, false});
  router::Router r(korvella::routes::appRoutes());
  router::RouterHost host(r);
  auto* model = host.pages();
  const auto top = [&] { return model->index(model->rowCount() - 1, 0); };
  const std::tuple<router::Platform, const char*, const char*, const char*> cases[] = {
      {router::Platform{true, false}, "/create-community-wizard", "dialog", "CreateCommunityWizardDialog"},
      {router::Platform{false, true}, "/create-community-wizard", "standard", "CreateCommunityWizardPage"},
      {router::Platform{true, false}, "/create-community-wizard", "dialog", "CreateCommunityWizardDialog"},
      {router::Platform{false, false}, "/friend", "standard", "FriendPage"},
      {router::Platform{true, false}, "/friend", "noTransition", "FriendPagesView"},
      {router::Platform{false, false}, "/settings/account", "standard", "AccountSettingsPage"},
      {router::Platform{true, false}, "/settings/account", "dialog", "UserSettingsDialogPage"},
  };
  for (const auto& [platform, location, kind, screen] : cases) {
    router::setPlatform(platform);
    r.go(QStringLiteral("/"));
    r.pushLocation(QString::fromLatin1(location));
    EXPECT_EQ(model->data(top(), PageStackModel::KindRole).toString(), kind) << screen;
    EXPECT_EQ(model->data(top(), PageStackModel::ScreenNameRole).toString(), screen);
  }
  router::setPlatform({});
}

}  // namespace
