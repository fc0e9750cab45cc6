/*
 * Checks how the pane turns its gathered data into rows: what the event row tells and how tall
 * event and voice rows are. The first test calls eventRowInfo alone, the others go through
 * channelListPaneRows. The voice test also holds paneChannelExtent against the row's extent and
 * sends the rows through ChannelRowsModel, so that the layout, the rows and the model agree about
 * one channel.
 */
#include "app/pages/home/components/src/channel_list_pane.h"

#include <gtest/gtest.h>

#include <memory>

namespace korvella::home {
namespace {

using models::ActivityStatus;

// The count is set apart from the list, so a case can claim three events and list none.
models::ActivityExposedModel exposed(int64_t count, std::vector<std::pair<ActivityStatus, const char*>> list) {
  models::ActivityExposedModel m;
  m.activityCount = count;
  for (const auto& [status, title] : list) {
    models::ActivityModel a;
    a.status = status;
    a.title = title;
    m.list.push_back(a);
  }
  return m;
}

TEST(EventRowInfo, ShownExpandedAndFirstLineFromTheExposedEvents) {
  using E = EventRowInfo;
  // An `events` without a value means that nothing is loaded, as opposed to a loaded count of
  // zero; without the right to create, both hide the row.
  struct Case {
    const char* name;
    bool canCreate;
    std::optional<models::ActivityExposedModel> events;
    bool shown, expanded;
    int64_t count;
    E::FirstState first;
    const char* title;
  };
  // The row shows with the right to create or a count above zero, and expands only when an event
  // is listed. An ended first event still expands it but gives neither state nor title.
  const Case cases[] = {
      {"no right, none loaded", false, std::nullopt, false, false, 0, E::none, ""},
      {"may create, none loaded", true, std::nullopt, true, false, 0, E::none, ""},
      {"count only, empty list", false, exposed(3, {}), true, false, 3, E::none, ""},
      {"ongoing first", false, exposed(2, {{ActivityStatus::ongoing, "Raid"}, {ActivityStatus::ended, "Old"}}), true,
       true, 2, E::ongoing, "Raid"},
      {"waiting first", true, exposed(1, {{ActivityStatus::notStarted, "Meetup"}}), true, true, 1, E::waiting,
       "Meetup"},
      {"ended first: one line", false, exposed(1, {{ActivityStatus::ended, "Done"}}), true, true, 1, E::none, ""},
      {"no right, zero count", false, exposed(0, {}), false, false, 0, E::none, ""},
  };
  for (const auto& c : cases) {
    const E info = eventRowInfo(c.canCreate, c.events);
    EXPECT_EQ(info.shown, c.shown) << c.name;
    EXPECT_EQ(info.expanded, c.expanded) << c.name;
    EXPECT_EQ(info.count, c.count) << c.name;
    EXPECT_EQ(info.first, c.first) << c.name;
    EXPECT_EQ(info.firstTitle, QString::fromUtf8(c.title)) << c.name;
  }
}

TEST(ChannelListPaneRows, TheEventRowIsTallOnlyWithExposedEventsAndGoneWithoutReason) {
  // One data object is changed step by step, so each expectation rests on the assignments before
  // it: the event channel alone, then the right, then an exposed event.
  ChannelListPaneData data;
  auto event = std::make_shared<models::ChannelStruct>();
  event->channelId = "ev";
  event->type = models::ChannelType::event;
  data.event = event;
  // No value means that no event row was made, which is not the same as a row without height.
  const auto eventExtent = [&]() -> std::optional<double> {
    for (const auto& r : channelListPaneRows(data, std::nullopt, {}))
      if (r.kind == PaneRow::event) return r.extent;
    return std::nullopt;
  };
  EXPECT_EQ(eventExtent(), std::nullopt);
  data.canCreateEvents = true;
  EXPECT_EQ(eventExtent(), kDesktopChannelUnreadLayout.headerExtent);
  data.exposedEvents = exposed(1, {{ActivityStatus::ongoing, "Raid"}});
  EXPECT_EQ(eventExtent(), kDesktopChannelUnreadLayout.expandedEventHeaderExtent);
  // The check above would follow a changed constant, so the number itself is pinned too.
  EXPECT_EQ(kDesktopChannelUnreadLayout.expandedEventHeaderExtent, 56);
}

// A voice channel's row follows its call: taller with people on it (the count over the channel's user limit), the in-call look alone with the call flag but nobody listed; other rows never change.
TEST(ChannelListPaneRows, VoiceRowsFollowTheirCalls) {
  // Without `call` the channel stays out of the call map; a call with zero attendees is in it,
  // which sets `inCall` but keeps the height at 40.
  struct Case {
    const char* name;
    models::ChannelType type;
    std::optional<ChannelListPaneData::Call> call;
    double extent;
    bool inCall;
    int attendees;
    int64_t limit;
  };
  using T = models::ChannelType;
  // The first case expects a limit of 10 although no call supplies one, so a row without a call
  // still carries a limit.
  const Case cases[] = {
      {"voice, no call", T::voice, std::nullopt, 40, false, 0, 10},
      {"voice, flag only", T::voice, ChannelListPaneData::Call{0, 10}, 40, true, 0, 10},
      {"voice, two on it", T::voice, ChannelListPaneData::Call{2, 10}, 56, true, 2, 10},
      {"voice with a limit", T::voice, ChannelListPaneData::Call{3, 25}, 56, true, 3, 25},
  };
  for (const auto& c : cases) {
    ChannelListPaneData data;
    auto channel = std::make_shared<models::ChannelStruct>();
    channel->channelId = "v";
    channel->type = c.type;
    data.rows = {channel};
    if (c.call) data.calls.emplace("v", *c.call);
    const auto rows = channelListPaneRows(data, std::nullopt, {});
    // The channel is taken from the end, so other rows may come before it without disturbing the
    // checks.
    ASSERT_EQ(rows.back().channelId(), "v") << c.name;
    EXPECT_EQ(rows.back().extent, c.extent) << c.name;
    EXPECT_EQ(paneChannelExtent(data, *channel), c.extent) << c.name << ": the unread layout agrees";
    EXPECT_EQ(rows.back().inCall, c.inCall) << c.name;
    EXPECT_EQ(rows.back().attendees, c.attendees) << c.name;
    EXPECT_EQ(rows.back().userLimit, c.limit) << c.name;
    ChannelRowsModel model;
    model.setRows(rows);
    // The text is attendees over limit, such as "2/10", and stays empty when nobody is listed,
    // even with the call flag set.
    const QString count = model.data(model.index(model.count() - 1), ChannelRowsModel::PaneRowRole).value<PaneRow>().callCount();
    EXPECT_EQ(count, c.attendees ? QString("%1/%2").arg(c.attendees).arg(c.limit) : QString()) << c.name;
  }
}

}  // namespace
}  // namespace korvella::home
