// The guild's "Events" channel: upcoming, featured and ended activities with
// subscribers (one pinned), and three short video posts in the guild's circle
// for the video gallery.
#include "tools/fake_service/demo_data.h"
#include "tools/fake_service/routes_chat.h"
#include "tools/fake_service/routes_content.h"

namespace korvella::fake {

namespace {
// The position of a title drives everything derived from it: its day, place, type and number of
// subscribers. The third entry is the one that gets pinned, so the list needs at least three. A
// fifteenth title would start at the same moment as "Community Q&A".
const char* const kUpcomingTitles[] = {"Map-making workshop", "Board game night",  "Speed painting", "Lore reading",
                                 "Patch notes live",    "Build contest",     "Newcomer tour",  "Music jam",
                                 "Raid practice",       "Photo walk",        "Trivia hour",    "Modding clinic",
                                 "Story circle",        "Late-night stream"};
// The first three become the featured ones, so the list must keep at least three entries.
const char* const kEndedTitles[] = {"Spring meet-up", "Art swap", "Tournament finals", "Charity stream", "Quiz marathon",
                              "Launch party"};
}  // namespace

void fillDemoActivities(FakeState& s, const std::string& events, const std::string& circle, const std::string& owner,
                        const DemoOptions& options) {
  // The community is read from the event channel, so that channel and the community's members have
  // to be stored before this runs.
  const std::string community = s.channels[events].value("community_id", "");
  std::vector<Json> members;
  for (const auto& [key, m] : s.members)
    if (m.value("community_id", "") == community) {
      const std::string id = m.value("user_id", "");
      const Json user = chat::userJson(s, id);
      // Nickname and avatar are copied into the roster entry here, so a later change to the user
      // does not reach the activities made below.
      members.push_back(Json{{"user_id", id}, {"nickname", user.value("nickname", "")}, {"avatar", user.value("avatar", "")}});
    }
  const int64_t now = chat::nowSeconds();
  auto& activities = s.tables["activities"];
  auto& rosters = s.tables["activity_members"];
  // Stores one activity and its roster under the same new id. `index` sets the variety: up to 3 +
  // index * 2 subscribers (index 2 asks for 7, fewer when the guild is smaller), and a place
  // instead of a link for indexes 0, 3, 6 and so on. In these calls status 0 goes with a future
  // start and 2 with a past one.
  const auto add = [&](const char* title, int64_t start, int status, size_t index) {
    const std::string id = s.newId();
    Json subscribers = Json::array();
    for (size_t k = 0; k < members.size() && k < 3 + index * 2; ++k) subscribers.push_back(members[k]);
    // The count comes from the very list that goes into the roster, so the two agree. An activity
    // lasts 7200 seconds, two hours.
    Json a{{"activity_id", id}, {"channel_id", events}, {"community_id", community}, {"title", title},
           {"description", std::string("Join us for ") + title + "."}, {"start_time", start},
           {"end_time", start + 7200}, {"status", status}, {"type", index % 3 == 0 ? 1 : 2},
           {"target", index % 3 == 0 ? "Guild hall, second floor" : "https://korvella.local/live"},
           {"user_id", owner}, {"subscribe_count", subscribers.size()}, {"attend_count", status == 2 ? index + 1 : 0},
           {"is_pinned", false}, {"is_recommend", false}};
    activities[id] = a;
    rosters[id] = Json{{"subscriber", subscribers}, {"attendee", status == 2 ? subscribers : Json::array()}};
    return id;
  };
  std::vector<std::string> upcoming;
  // Starts run from one day ahead (i = 0) to fourteen days ahead (i = 13).
  for (size_t i = 0; i < std::size(kUpcomingTitles); ++i)
    upcoming.push_back(add(kUpcomingTitles[i], now + int64_t(i + 1) * 86400, 0, i));
  // The flag is set on the stored entry, since `add` hands back only the id.
  activities[upcoming[2]]["is_pinned"] = true;
  std::vector<std::string> ended;
  // Starts lie two to seven days back, so even the latest, two hours long, is over.
  for (size_t i = 0; i < std::size(kEndedTitles); ++i)
    ended.push_back(add(kEndedTitles[i], now - int64_t(i + 2) * 86400, 2, i));
  // These are the three that ended most recently.
  for (size_t i = 0; i < 3; ++i) activities[ended[i]]["is_recommend"] = true;
  // One a member other than the demo user runs, last of the upcoming ones: the demo user may subscribe to it.
  for (const auto& m : members)
    if (m.value("user_id", "") != owner) {
      // Day 15 puts it after the last title's day 14. Index 1 gives it a link target and at most
      // five subscribers.
      const std::string id = add("Community Q&A", now + 15 * 86400, 0, 1);
      // `add` files activities under the owner, so the organiser is replaced afterwards.
      activities[id]["user_id"] = m.value("user_id", "");
      // Its subscribers are others: the demo user's own subscription is what the walk adds.
      Json others = Json::array();
      for (const auto& sub : rosters[id]["subscriber"])
        if (sub.value("user_id", "") != owner) others.push_back(sub);
      // The count has to be taken again after the filtering: five subscribers with the owner among
      // them become four.
      activities[id]["subscribe_count"] = others.size();
      rosters[id]["subscriber"] = others;
      // Left unset when the guild has no member besides the owner.
      s.tables["demo"]["guildMemberActivity"] = id;
      break;
    }

  // Three short clips in the circle.
  // Made only where files are kept: the clip takes an encoder run.
  const QByteArray clip = options.storeFile ? demoClipMp4() : QByteArray();
  // Drawn even without a file store, because its byte size goes into the cover.
  const QByteArray poster = demoBannerPng(320, 240, 0x34495E, 0x85C1E9);
  auto& posts = s.tables["circle_posts"];
  const char* const titles[] = {"Trailer cut", "Speedrun clip", "Studio timelapse"};
  for (int i = 0; i < 3; ++i) {
    const std::string base = "korvella-files-prod/public/circle/clip-" + std::to_string(i);
    // The placeholder address is used both without a store and when the clip came out empty. The
    // poster below is stored independently, so it can still be downloaded in the second case.
    const std::string video =
        options.storeFile && !clip.isEmpty() ? options.storeFile(base + ".mp4", clip, "video/mp4") : "http://127.0.0.1/" + base + ".mp4";
    const std::string thumb =
        options.storeFile ? options.storeFile(base + ".png", poster, "image/png") : "http://127.0.0.1/" + base + ".png";
    const Json attachment{{"filename", "clip-" + std::to_string(i) + ".mp4"}, {"url", video}, {"size", clip.size()},
                          {"width", 320}, {"height", 240}, {"content_type", "video/mp4"}, {"thumbnail", thumb},
                          {"duration_secs", 2}};
    // Attachments and cover are kept as JSON text, the first an array, the second a single object,
    // hence the two `dump` calls below.
    const Json cover{{"filename", ""}, {"url", thumb}, {"size", poster.size()}, {"width", 320}, {"height", 240},
                     {"content_type", "image/jpg"}};
    const std::string id = s.newId();
    posts[id] = Json{{"post_id", id}, {"channel_id", circle}, {"community_id", community}, {"author", {{"user_id", owner}}},
                     {"title", titles[i]}, {"content", "A short clip."}, {"post_type", "video"}, {"has_video", 1},
                     {"attachments", Json::array({attachment}).dump()}, {"cover", cover.dump()},
                     {"created_at", now - 600 + i * 60}, {"comment_number", 0}, {"like_number", 0}};
    // Only the first clip's id is noted for later lookup.
    if (i == 0) s.tables["demo"]["circleVideoPost"] = id;
  }
}

}  // namespace korvella::fake
