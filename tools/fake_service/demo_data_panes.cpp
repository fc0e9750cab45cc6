// What the chat panes show off in the demo: a rich-text message in "general"
// (headings, lists, a quote, a link, mentions, a channel tag, emoji, a picture
// and a divider), the demo user's own stickers and two sticker groups of the
// main community for the emoji panel.
#include "tools/fake_service/demo_data.h"
#include "tools/fake_service/routes_chat.h"

namespace korvella::fake {

namespace {

// A picture in the file service's public folder, named by its key alone (see the avatars of the demo).
std::string panesPicture(const DemoOptions& options, const std::string& key, const QByteArray& png) {
  // The file is stored below the public folder, but the returned key leaves that prefix out.
  // Without a store the key is still returned, and there is no file behind it.
  if (options.storeFile) options.storeFile("korvella-files-prod/public/" + key, png, "image/png");
  return key;
}

// One insert operation of a rich-text delta. The attributes key is left out altogether when none
// are given, rather than written as null.
Json guideText(const std::string& s, Json attrs = nullptr) {
  Json op{{"insert", s}};
  if (!attrs.is_null()) op["attributes"] = std::move(attrs);
  return op;
}
// Like guideText, but the inserted value is an object such as a mention, a channel or an image.
Json guideEmbed(Json value, Json attrs = nullptr) {
  Json op{{"insert", std::move(value)}};
  if (!attrs.is_null()) op["attributes"] = std::move(attrs);
  return op;
}
// In a delta the format of a line belongs to the newline that ends it, so headings, lists and
// quotes are set here and not on the text before.
Json guideLine(Json attrs = nullptr) { return guideText("\n", std::move(attrs)); }

Json guideDelta(const std::string& general, const std::string& author, const std::string& owner,
                const std::string& pictureUrl) {
  // Order carries the meaning: a line format covers everything since the previous newline.
  // "Getting started" becomes a heading only through the newline with header 1 after it, and each
  // list row needs its own newline with the list attribute. Bold, links and italics sit on the
  // text itself.
  return Json::array({
      guideText("Getting started"), guideLine({{"header", 1}}),
      guideText("Welcome aboard! A few things that help you find your way:"), guideLine(),
      guideText("Read the "), guideText("pinned note", {{"bold", true}}), guideText(" for the weekly call"), guideLine({{"list", "bullet"}}),
      guideText("Say hello in "), guideEmbed({{"channel", general}}), guideLine({{"list", "bullet"}}),
      guideText("Ask "), guideEmbed({{"mention", author}}, {{"sign", "!"}}), guideText(" when something does not work"),
      guideLine({{"list", "bullet"}}),
      guideText("How to share your work"), guideLine({{"header", 2}}),
      guideText("Post a picture in showcase"), guideLine({{"list", "ordered"}}),
      guideText("Tag the people who helped"), guideLine({{"list", "ordered"}}),
      guideText("Answer the comments"), guideLine({{"list", "ordered"}}),
      guideText("Be kind, stay on topic and have fun."), guideLine({{"blockquote", true}}),
      guideText("More on "), guideText("our website", {{"link", "https://korvella.local"}}), guideText(", and welcome, "),
      guideEmbed({{"mention", owner}}, {{"sign", "!"}}), guideText(" "), guideEmbed({{"emoji", "smile"}}), guideLine(),
      guideEmbed({{"divider", true}}), guideLine(),
      guideEmbed({{"image", pictureUrl}}, {{"width", 320}, {"height", 180}}), guideLine(),
      guideText("Last year's meetup", {{"italic", true}}), guideLine(),
  });
}

}  // namespace

// Rewrites an existing message into the guide, then fills both sticker tables. The message and the
// "friend" entry of the demo table must be there beforehand, since the channel and the author are
// read from them.
void fillDemoPanes(FakeState& s, const std::string& owner, const std::string& community,
                   const std::string& guideMessageId, const DemoOptions& options) {
  Json& guide = s.messages[guideMessageId];
  const std::string general = guide["channel_id"];
  const std::string author = s.tables["demo"]["friend"];
  const QByteArray png = demoPng(320, 180);
  // The guide keeps its image operation even without a store, pointing at a fixed local address.
  // The picture is drawn at 320 x 180, the size the operation states.
  const std::string pictureUrl = options.storeFile ? options.storeFile("korvella-demo/meetup.png", png, "image/png")
                                                   : "http://127.0.0.1/korvella-demo/meetup.png";
  guide["author"] = chat::userJson(s, author);
  guide["type"] = 7;
  // The content field is a string, so title and delta are serialised to JSON text here and end up
  // as JSON within JSON.
  guide["content"] = Json{{"title", "Community guide"}, {"content", guideDelta(general, author, owner, pictureUrl)}}.dump();

  // Stickers: colour drawings from one corner to the other, each of its own pair.
  // Own stickers are uploads: the panel shows only those under "attachments" (or full addresses).
  const auto sticker = [&](const std::string& name, uint32_t from, uint32_t to) {
    // The name's prefix decides the folder: "mine-0" is kept as
    // attachments/korvella-demo/sticker-mine-0.png, "Party-0" as
    // korvella-demo/sticker-Party-0.png. The path comes from the name alone, so two stickers of
    // one name would share a file.
    const std::string folder = name.rfind("mine-", 0) == 0 ? "attachments/korvella-demo/" : "korvella-demo/";
    return panesPicture(options, folder + "sticker-" + name + ".png", demoBannerPng(160, 160, from, to));
  };
  // Reset to an empty array, so filling again does not append to an older list.
  Json& mine = s.tables["myStickers"][owner];
  mine = Json::array();
  const uint32_t ownColours[][2] = {{0xF1C40F, 0xE67E22}, {0x5865F2, 0x9B59B6}, {0x3BA55C, 0x1ABC9C},
                                    {0xE91E63, 0xF1C40F}, {0x34495E, 0x5865F2}};
  // Names and positions run from 0 to 4 here and go on from 5 to 11 in the next loop, which pairs
  // colours of different entries: its first sticker goes from the second colour of pair 0 to the
  // first colour of pair 2.
  for (size_t i = 0; i < std::size(ownColours); ++i)
    mine.push_back(Json{{"sticker_id", s.newId()},
                        {"image", sticker("mine-" + std::to_string(i), ownColours[i][0], ownColours[i][1])},
                        {"position", i}});
  // More saved ones, so the grid of five a row fills a few rows.
  for (size_t i = 0; i < 7; ++i)
    mine.push_back(Json{{"sticker_id", s.newId()},
                        {"image", sticker("mine-" + std::to_string(std::size(ownColours) + i), ownColours[i % 5][1],
                                          ownColours[(i + 2) % 5][0])},
                        {"position", std::size(ownColours) + i}});

  // The ungrouped stickers have the fixed id "0" and position 0, and must stay the first element,
  // as the loop below fills groups[0]. Named groups get generated ids.
  Json groups = Json::array({Json{{"group_id", "0"},
                                  {"community_id", community},
                                  {"name", "Ungrouped Emojis"},
                                  {"position", 0},
                                  {"stickers", Json::array()}}});
  // The counts differ widely, so the panel has both a long group and a short one to show.
  const struct {
    const char* name;
    uint32_t from, to;
    int count;
  } kGroups[] = {{"Party", 0xE67E22, 0xE91E63, 50}, {"Nature", 0x3BA55C, 0x5865F2, 6}};
  // Ungrouped ones from two uploaders.
  for (int i = 0; i < 8; ++i) {
    const std::string name = "loose_" + std::to_string(i);
    // Even numbers belong to the demo user and odd ones to the friend, each with its own starting
    // colour.
    groups[0]["stickers"].push_back(Json{{"sticker_id", s.newId()},
                                         {"name", name},
                                         {"image", sticker(name, i % 2 ? 0x1ABC9C : 0x9B59B6, 0xF1C40F)},
                                         {"user_id", i % 2 ? author : owner},
                                         {"position", i}});
  }
  for (size_t g = 0; g < std::size(kGroups); ++g) {
    // Positions start at 1, since 0 is taken by the ungrouped stickers.
    Json group{{"group_id", s.newId()},
               {"community_id", community},
               {"name", kGroups[g].name},
               {"position", g + 1},
               {"stickers", Json::array()}};
    for (int i = 0; i < kGroups[g].count; ++i) {
      const std::string name = std::string(kGroups[g].name) + "-" + std::to_string(i);
      // Alternate the direction, so neighbours differ.
      const bool flip = i % 2 == 1;
      // Party-0 runs from 0xE67E22 to 0xE91E63 and Party-1 the other way round.
      group["stickers"].push_back(Json{{"sticker_id", s.newId()},
                                       {"name", name},
                                       {"image", sticker(name, flip ? kGroups[g].to : kGroups[g].from,
                                                         flip ? kGroups[g].from : kGroups[g].to)},
                                       {"user_id", owner},
                                       {"position", i}});
    }
    groups.push_back(std::move(group));
  }
  // Stored last, because the finished groups are moved into the table; any earlier entry of this
  // community is replaced.
  s.tables["communityStickers"][community] = Json{{"groups", std::move(groups)}};
}

}  // namespace korvella::fake
