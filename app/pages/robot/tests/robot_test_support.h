// What the bot state tests share: user 42 with a real database and the loopback service, whose store holds
// the two demo bots ("Weather Bot", "Dice") and `storeApps` more, and toasts and log lines recorded.
#pragma once

#include <string>
#include <vector>

#include "app/pages/robot/providers/robot_toast.h"
#include "business_layer/src/providers/community/channels.h"
#include "business_layer/src/providers/community/communities.h"
#include "business_layer/src/providers/community/tests/community_test_support.h"
#include "tools/fake_service/routes_community_extras.h"
#include "tools/testing/await.h"
#include "tools/testing/log_capture.h"

namespace korvella::robot::testing {

using fake::Json;

// The bot's username is the app's name, so tests find the same text in both. Without a commands
// argument the entry gets an empty list.
inline Json storeApp(const std::string& appId, const std::string& name, const std::string& botId,
                     Json commands = Json::array()) {
  return Json{{"app_id", appId}, {"name", name},
              {"bot_id", botId}, {"bot_username", name},
              {"icon", ""},      {"owner_id", "1"},
              {"created_at", 0}, {"status", 0},
              {"market", true},  {"commands", std::move(commands)}};
}

// The name is built from the id, so "w2" is called "cmdw2".
inline Json command(const std::string& id, const std::string& appId) {
  return Json{{"command_id", id}, {"name", "cmd" + id}, {"visible_level", 0}, {"type", 3}, {"app_id", appId}};
}

class RobotTest : public bl::testing::CommunityStateTest {
 protected:
  void SetUp() override {
    CommunityStateTest::SetUp();
    // The answers go into the service that the base SetUp has prepared, so this has to come after
    // it.
    fake::installCommunityExtrasAnswers(fx.opsOf(fake::Host::main), fx.opsOf(fake::Host::openPlatform), fx.state);
    // Toasts are recorded as "error:" or "info:" and the text; a style other than error counts as
    // info. The lambda captures the fixture, so TearDown clears the port first.
    robotToast() = [this](RobotToastStyle style, const QString& text) {
      shown.push_back((style == RobotToastStyle::error ? "error:" : "info:") + text.toStdString());
    };
  }
  void TearDown() override {
    robotToast() = {};
    CommunityStateTest::TearDown();
  }
  // The two demo apps come on top of the number given: 21 makes 23 in the store. The generated
  // ones are also added through the shared service helper, with c1 as their community.
  void seedStore(int storeApps) {
    fx.state.tables["appStore"]["700000000000000001"] =
        storeApp("700000000000000001", "Weather Bot", "700000000000000101");
    fx.state.tables["appStore"]["700000000000000002"] = storeApp("700000000000000002", "Dice", "700000000000000102");
    fake::seedStoreApps(fx.state, "1", storeApps, "c1");
  }
  void addApps(const std::string& communityId, const std::vector<std::string>& appIds) {
    Json& added = fx.state.tables["addedApps"][communityId];
    // Looking up a new community creates a null entry. Making it an array lets even an empty id
    // list leave a proper list behind. Later calls append, and an id given twice is stored twice.
    if (added.is_null()) added = Json::array();
    for (const auto& id : appIds)
      added.push_back(Json{{"appid", id},
                           {"user_id", "1"},
                           {"community_id", communityId},
                           {"created_at", "2026-12-01T10:00:00Z"},
                           {"app_type", "bot"}});
  }
  // Method and path must match exactly, and the result keeps the order in which the requests came
  // in.
  std::vector<fake::LoggedRequest> requests(const QString& method, const QString& path) const {
    std::vector<fake::LoggedRequest> out;
    for (const auto& l : fx.log())
      if (l.request.method == method && l.request.path == path) out.push_back(l);
    return out;
  }

  std::vector<std::string> shown;
  korvella::testing::LogCapture logs;
};

// An app and its bot have different ids, ending in 001 and 101 for Weather Bot. Store entries are
// keyed by the app id, profiles and users by the bot id.
constexpr const char* kWeather = "700000000000000001";
constexpr const char* kWeatherBot = "700000000000000101";
constexpr const char* kDice = "700000000000000002";
constexpr const char* kDiceBot = "700000000000000102";

// Community "c1" of owner 42 whose channel "ch1" carries 18 commands of six store apps; the community has added
// "Weather Bot" (commands w1..w3) and "Dice" (d1, d2). The channel and community state are watched.
class ShortcutCommandTest : public RobotTest {
 protected:
  void SetUp() override {
    RobotTest::SetUp();
    fx.state.tables["appStore"][kWeather] =
        storeApp(kWeather, "Weather Bot", kWeatherBot,
                 Json::array({command("w1", kWeather), command("w2", kWeather), command("w3", kWeather)}));
    fx.state.tables["appStore"][kWeather]["icon"] = "weather.png";
    fx.state.tables["appStore"][kDice] =
        storeApp(kDice, "Dice", kDiceBot, Json::array({command("d1", kDice), command("d2", kDice)}));
    // Returns the 18 commands in the form the service uses; the same list fills the channel's
    // places below.
    pinned = fake::seedStoreApps(fx.state, "1", 6, "c1");
    // In the store but not added to c1, and without commands.
    fx.state.tables["appStore"]["700000000000000009"] = storeApp("700000000000000009", "Quiet", "700000000000000109");
    addApps("c1", {kWeather, kDice});
    // The pinned list goes into the service's quick commands, the local channel and the service's
    // channel record. They must agree, or a refresh would change the 18 that the tests count from.
    fx.state.tables["quickCommands"]["c1"]["ch1"] = pinned;
    fx.state.communities["c1"] = Json{{"community_id", "c1"}, {"name", "C1"}, {"owner_id", "42"}};
    db::Preloader::communities = {bl::testing::community("c1", "42")};
    // The helper hands out a pointer to const; the commands are filled in before the channel is
    // shared with the preloader.
    auto ch = std::const_pointer_cast<models::ChannelStruct>(bl::testing::channel("c1", "ch1"));
    for (const auto& p : pinned) ch->commands.push_back(models::SimpleCommand::fromJson(p));
    db::Preloader::channels = {ch};
    fx.state.channels["ch1"] = ch->toJson();
    // Comes after the preloader is filled, so that the watched state starts with c1 and ch1 in it.
    watching.push_back(c.listen(bl::communitiesProvider, [](auto*, auto&) {}));
    watching.push_back(c.listen(bl::channelsProvider, [](auto*, auto&) {}));
    // Requests made during the setup are dropped, so the tests count just their own.
    fx.clearLog();
  }
  std::vector<Json> patches() const {
    std::vector<Json> out;
    for (const auto& l : requests("PATCH", "/v1/communities/c1/channels")) out.push_back(l.request.json());
    return out;
  }
  // Usable while ch1 is in the state, since the result of find is dereferenced directly. Returns a
  // copy, so a list taken earlier does not follow later changes.
  std::vector<models::SimpleCommand> channelCommands() { return (*c.read(bl::channelsProvider).find("ch1"))->commands; }

  Json pinned;
};

}  // namespace korvella::robot::testing
