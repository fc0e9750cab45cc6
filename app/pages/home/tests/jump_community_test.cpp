/*
 * Checks a jump to a community: first the return home, then whatever is not open yet, and finally
 * the two events that announce it. Ports made of lambdas note the steps in order, while listeners
 * on the process-wide bus note the events. The current community and channel come from a global
 * selection, which is set anew for each case.
 */
#include <gtest/gtest.h>

#include <QtCore/QStringList>

#include "app/pages/home/src/jump_community.h"
#include "business_layer/src/global/global_selection.h"
#include "business_layer/src/global_events/global_events.h"

namespace korvella::home {
namespace {

TEST(JumpCommunityTest, ReturnsHomeThenOpensWhatIsNotOpenAndAnnouncesTheJump) {
  struct Case {
    const char* name;
    std::optional<std::string> channel;
    QString location;  // where the user is after returning home (home paths have numeric ids)
    QStringList done;
  };
  // Without a channel the jump shows window 0 and navigates only when the community differs. The
  // channel already open gives window 1, with the toast only if the user is on its page. Another
  // channel is just opened.
  const Case cases[] = {
      {"same community, no channel", std::nullopt, "/channels/11/21", {"home", "window 0"}},
      {"other community", std::nullopt, "/channels/11/21", {"home", "window 0", "go /channels/12"}},
      {"same channel", std::string("21"), "/channels/11/21", {"home", "window 1", "toast Already in conversation"}},
      {"same channel, off home", std::string("21"), "/settings/account", {"home", "window 1"}},
      {"another channel", std::string("22"), "/channels/11/21", {"home", "open 22"}},
  };
  for (const auto& c : cases) {
    // The channel comes first and the community second, matching /channels/11/21.
    bl::selectedCommunityAndChannel().setValue({QStringLiteral("21"), QStringLiteral("11")});
    QStringList done;
    QStringList events;
    auto& bus = GlobalEvents::instance();
    auto tab = bus.listen<GlobalEventChangeHomeTab>([&](const auto&) { events << "tab"; });
    auto jump = bus.listen<GlobalEventJumpCommunity>(
        [&](const GlobalEventJumpCommunity& e) { events << QString::fromStdString("jump " + e.communityId); });
    JumpPorts ports;
    ports.backHome = [&] { done << "home"; };
    ports.currentLocation = [&] { return c.location; };
    ports.go = [&](const QString& location) { done << "go " + location; };
    ports.gotoHomeWindow = [&](int window) { done << "window " + QString::number(window); };
    ports.infoToast = [&](const QString& text) { done << "toast " + text; };
    ports.openChannel = [&](const std::string& id) { done << QString::fromStdString("open " + id); };
    // The target is chosen by the case's name, so renaming "other community" would turn it into a
    // jump to 11.
    const std::string community = std::string(c.name) == "other community" ? "12" : "11";
    jumpCommunity(community, c.channel, ports);
    bus.deliverPending();
    // The listeners write to a list that lives for this round only, so they are cancelled before
    // it ends.
    tab.cancel();
    jump.cancel();
    EXPECT_EQ(done, c.done) << c.name;
    EXPECT_EQ(events, (QStringList{"tab", QString::fromStdString("jump " + community)})) << c.name;
  }
  // Clears the global selection so that later tests in the process do not start with it.
  bl::selectedCommunityAndChannel().setValue({});
}

}  // namespace
}  // namespace korvella::home
