// The conversation search: its tab sets, file sizes and cells as tables, and its result lists against the
// loopback service as user 42 (the queries they send, where paging stops, late answers of older keywords).
#include "app/pages/home/search/src/channel_search.h"
#include "app/pages/home/search/src/channel_search_results.h"

#include <gtest/gtest.h>

#include "business_layer/src/global_events/global_event_records.h"
#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/im/tests/im_test_support.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "data_access_layer/src/database/app_database.h"
#include "data_access_layer/src/database/dao/dm_channels_dao.h"
#include "data_access_layer/src/database/dao/message_dao.h"
#include "data_access_layer/src/models/system_time.h"

namespace korvella::home::search {
namespace {

using bl::testing::ImTest;
using bl::testing::waitUntil;
// Lets the loop run for `ms` with nothing awaited.
void pass(int ms) {
  // The condition never holds, so the wait runs its full time. Tests use this to show that
  // something did not happen.
  waitUntil([] { return false; }, std::chrono::milliseconds(ms));
}
using Json = fake::Json;
using T = ChannelSearchTab;

// One table covers both tab sets. Without a keyword the browsing tabs appear, with pin left out
// for the encrypted conversation. With one, message comes first, and members follows except in the
// one-to-one conversation. The row with three blanks expects the browsing tabs, so a blank keyword
// counts as none.
TEST(ChannelSearchTabs, ByConversationAndKeyword) {
  struct Case {
    bool isDm, group, crypto;
    QString keyword;
    std::vector<T> tabs;
  } cases[] = {
      {false, false, false, "", {T::members, T::media, T::pin, T::link, T::file}},
      {false, false, false, "hi", {T::message, T::members}},
      {true, false, false, "hi", {T::message}},
      {true, true, false, "hi", {T::message, T::members}},
      {true, false, true, "", {T::members, T::media, T::link, T::file}},
      {true, false, false, "   ", {T::members, T::media, T::pin, T::link, T::file}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(channelSearchTabs(c.isDm, c.group, c.crypto, c.keyword), c.tabs) << c.keyword.toStdString();
}

// The type doubles as the id, so attachments of different types also differ in id.
models::AttachmentPtr attachment(const std::string& type) {
  auto a = std::make_shared<models::AttachmentStruct>();
  a->id = type;
  a->contentType = type;
  return a;
}

// The media tab takes images and videos, the file tab takes every attachment: a PNG, a PDF and an
// MP4 give 2 and 3 entries.
TEST(ChannelSearchEntries, MediaAndFilesOfAMessage) {
  auto plain = std::make_shared<models::MessageStruct>();
  plain->attachments = std::vector{attachment("image/png"), attachment("application/pdf"), attachment("video/mp4")};
  EXPECT_EQ(mediaEntriesOf(plain).size(), 2u);
  EXPECT_EQ(fileEntriesOf(plain).size(), 3u);

  // A rich text's cells are its embeds, in both tabs.
  auto rich = std::make_shared<models::MessageStruct>();
  rich->type = models::MessageType::richText;
  // Three embeds and one text insert. The text makes no cell, hence 3 below and not 4.
  rich->content = R"({"content":[{"insert":{"image":"a.png"},"attributes":{"width":4,"height":4}},{"insert":"text\n"},)"
                  R"({"insert":{"image":"b.png"},"attributes":{"width":4,"height":4}},)"
                  R"({"insert":{"video":"c.mp4"},"attributes":{"width":4,"height":4}}]})";
  rich->postNew();
  EXPECT_EQ(mediaEntriesOf(rich).size(), 3u);
  EXPECT_EQ(fileEntriesOf(rich).size(), 3u);
}

// Links come out in the order of the text. The second half keeps the content and changes only the
// type, so the empty result is due to the type alone.
TEST(ChannelSearchLinks, PlainMessagesOnlyAndNoMessageLinks) {
  models::MessageStruct m;
  m.content = "see https://a.example/x and https://b.example/y";
  EXPECT_EQ(searchLinksOf(m), (QStringList{"https://a.example/x", "https://b.example/y"}));
  m.type = models::MessageType::richText;
  EXPECT_TRUE(searchLinksOf(m).isEmpty());
}

// Base of the result list tests: a scripted search service and helpers that read back the requests
// it received. run() builds on message(), and serve() takes the pages, so a test can state its
// data as ranges of ids.
class ChannelSearchResultsTest : public ImTest {
 protected:
  void SetUp() override {
    ImTest::SetUp();
    // The lists are created without being handed a container, so the fixture's own is made the
    // root one. It is set after the base set-up and taken back before the base tear-down.
    provider::Container::setRoot(&container());
  }
  void TearDown() override {
    provider::Container::setRoot(nullptr);
    ImTest::TearDown();
  }
  // One message in the service's JSON, with its ids as text. Each of the `images` attachments
  // becomes a media cell, which lets a test make the numbers of messages and cells differ.
  static Json message(int64_t id, int images = 0, const std::string& content = "hello") {
    Json attachments = Json::array();
    for (int i = 0; i < images; ++i)
      attachments.push_back(Json{
          {"filename", "p.png"}, {"url", "https://cdn.test/p.png"}, {"content_type", "image/png"}, {"size", 2048}});
    return Json{{"message_id", std::to_string(id)},
                {"channel_id", "77"},
                {"content", content},
                {"type", 0},
                {"author", Json{{"user_id", "43"}, {"username", "mira"}}},
                {"attachments", attachments}};
  }
  // Answers page n with `pages[n-1]`, an empty list beyond.
  void serve(std::vector<std::vector<Json>> pages, std::chrono::milliseconds delay = {}) {
    // The handler runs after serve() has returned, so it holds its own copies of the pages and the
    // delay.
    fx.answer("MessageApi.searchChannelMessage", [pages, delay](const fake::Request& r) {
      // A request without a page parameter is answered as page 1.
      size_t page = 1;
      for (const auto& [k, v] : r.query)
        if (k == "page") page = size_t(v.toInt());
      Json list = Json::array();
      if (page >= 1 && page <= pages.size())
        for (const auto& m : pages[page - 1]) list.push_back(m);
      // `total` is the length of this page's list, not of all pages together: with pages of 50 and
      // 10 messages, the first answer says 50.
      fake::Answer a = fake::Answer::ok(Json{{"total", list.size()}, {"list", list}});
      a.delay = delay;
      return a;
    });
  }
  // Ids rise from `from` without gaps: run(60, 49) covers 60 to 108.
  static std::vector<Json> run(int64_t from, int n, int images = 0) {
    std::vector<Json> out;
    for (int i = 0; i < n; ++i) out.push_back(message(from + i, images));
    return out;
  }
  std::vector<fake::Request> searches() const { return requestsTo("/v1/channel/77/message/search"); }
  // Keeps the parameters in the order they were received, so comparing the whole text checks that
  // order too.
  static QString query(const fake::Request& r) {
    QStringList parts;
    for (const auto& [k, v] : r.query) parts << k + "=" + v;
    return parts.join('&');
  }
};

// Page 1 brings 50 messages of 2 images, so 100 cells, and as 50 messages fill the limit another
// page is expected. Page 2 brings 10 messages, whose 20 cells make 120 in all, and 10 is below the
// limit, which ends the paging. Judged by cells, neither page would match the limit.
TEST_F(ChannelSearchResultsTest, MediaPagesCountMessagesNotCells) {
  serve({run(1, 50, 2) /* 100 cells */, run(100, 10, 2)});
  ChannelAttachmentResults media;
  media.setProperty("channelId", "77");
  media.start();
  // Waits for the end of loading as well as for the count, so that hasMore() is read once the page
  // is finished.
  waitUntil([&] { return media.count() == 100 && !media.loading(); });
  ASSERT_EQ(searches().size(), 1u);
  EXPECT_EQ(query(searches()[0]), "type=media&page=1&limit=50");
  EXPECT_TRUE(media.hasMore());
  media.rowShown(97);  // within 3 of the end
  waitUntil([&] { return media.count() == 120 && !media.loading(); });
  EXPECT_EQ(query(searches().back()), "type=media&page=2&limit=50");
  EXPECT_FALSE(media.hasMore());
  EXPECT_TRUE(media.showNoMore());
  // The very last row is shown, but nothing is left to fetch. The pause gives a wrong third
  // request time to appear.
  media.rowShown(119);
  pass(100);
  EXPECT_EQ(searches().size(), 2u);
}

// The bound given as `after` must be on the second page's request as well as on the first.
// endsWith() also fixes its place as the last parameter.
TEST_F(ChannelSearchResultsTest, ClearedHistoryGoesWithEveryPage) {
  serve({run(1, 50), run(60, 49)});
  ChannelAttachmentResults files;
  files.setProperty("channelId", "77");
  files.setProperty("type", "file");
  files.setProperty("after", "12345");
  files.start();
  waitUntil([&] { return searches().size() == 1 && !files.loading(); });
  files.rowShown(files.count() - 1);
  waitUntil([&] { return searches().size() == 2 && !files.loading(); });
  for (const auto& r : searches()) EXPECT_TRUE(query(r).endsWith("&after=12345")) << query(r).toStdString();
}

TEST_F(ChannelSearchResultsTest, AnEmptyKeywordAsksNothing) {
  // Answers are ready for a request, so the empty list below shows that the blank keyword never
  // led to one.
  serve({run(1, 3)});
  ChannelMessageResults messages;
  messages.setProperty("channelId", "77");
  messages.search("   ");
  pass(100);
  EXPECT_TRUE(searches().empty());
  EXPECT_TRUE(messages.showEmpty());
}

TEST_F(ChannelSearchResultsTest, ALateAnswerOfAnOlderKeywordAddsNothing) {
  // "old" answers after "new" has begun; the list shows "new" alone.
  fx.answer("MessageApi.searchChannelMessage", [](const fake::Request& r) {
    QString keyword;
    for (const auto& [k, v] : r.query)
      if (k == "keyword") keyword = v;
    // The message id tells the answers apart: 1 belongs to "old", 2 to the other keyword. Only
    // "old" is held back, by 300 ms.
    Json list = Json::array({message(keyword == "old" ? 1 : 2, 0, keyword.toStdString())});
    fake::Answer a = fake::Answer::ok(Json{{"total", 1}, {"list", list}});
    if (keyword == "old") a.delay = std::chrono::milliseconds(300);
    return a;
  });
  ChannelMessageResults messages;
  messages.setProperty("channelId", "77");
  messages.search("old");
  // Follows at once, while the first search is still unanswered.
  messages.search("new");
  // Loading may end with the answer for "new", before the old one is in. The 500 ms that follow
  // are longer than the 300 ms delay, so the old answer has had its chance to add a row.
  waitUntil([&] { return searches().size() == 2 && !messages.loading(); });
  pass(500);  // the old answer has arrived meanwhile
  ASSERT_EQ(messages.count(), 1);
  EXPECT_EQ(messages.rows()[0].message->messageId, 2);
}

TEST_F(ChannelSearchResultsTest, AMessageOnTwoPagesShowsOnce) {
  auto first = run(1, 50);
  // Page 1 holds ids 1 to 50 and page 2 holds 50 and 99, so 52 answered messages must make 51
  // rows.
  serve({first, {first.back(), message(99)}});
  ChannelMessageResults messages;
  messages.setProperty("channelId", "77");
  messages.search("hello");
  waitUntil([&] { return messages.count() == 50 && !messages.loading(); });
  messages.rowShown(49);
  waitUntil([&] { return searches().size() == 2 && !messages.loading(); });
  EXPECT_EQ(messages.count(), 51);
  EXPECT_TRUE(query(searches()[0]).startsWith("keyword=hello&page=1&limit=50"));
}

// Page 1 lists users 1 to 50 and page 2 users 50 to 98. Of those 49 entries one is known already,
// so 48 are new and the count ends at 98. As 49 is short of a full page of 50, paging stops there.
TEST_F(ChannelSearchResultsTest, MembersPageOnUntilAShortPageAndListEachUserOnce) {
  auto users = [](int from, int n) {
    Json list = Json::array();
    for (int i = 0; i < n; ++i) list.push_back(Json{{"user_id", std::to_string(from + i)}, {"username", "u"}});
    return list;
  };
  fx.answer("CommunityApi.searchCommunityMembersV3", [users](const fake::Request& r) {
    // The member search carries its page number in `after`, unlike the message search with its
    // `page`.
    int page = 1;
    for (const auto& [k, v] : r.query)
      if (k == "after") page = v.toInt();
    // Page 2 repeats the last user of page 1, then ends short.
    const Json list = page == 1 ? users(1, 50) : users(50, 49);
    return fake::Answer::ok(Json{{"list", list}, {"total", 98}});
  });
  ChannelMemberResults members;
  members.setProperty("communityId", "500");
  members.setProperty("channelId", "77");
  members.search("u");
  waitUntil([&] { return members.count() == 50 && !members.loading(); });
  EXPECT_TRUE(members.hasMore());
  members.rowShown(49);
  waitUntil([&] { return members.count() == 98 && !members.loading(); });
  EXPECT_FALSE(members.hasMore());
}

// An encrypted conversation of user 42 in the local database: its self-destructing messages count down in
// the results and leave them.
class EncryptedSearchTest : public ChannelSearchResultsTest {
 protected:
  void SetUp() override {
    ChannelSearchResultsTest::SetUp();
    models::DmChannelStruct dm;
    dm.channelId = "77";
    dm.recipient = "43";
    dm.type = models::ChannelType::crypto;
    // The namespace is spelled out because the fixture's own run(), which builds messages, would
    // hide this one.
    korvella::testing::run([dm] { return db::currentDatabase().dmChannelsDao().insertChannel(dm); });
    // Ids are collected as they are announced, so a test can check that one came as well as that
    // none did.
    announced = GlobalEvents::instance().listen<GlobalEventPlayDestrctAnimation>(
        [this](const GlobalEventPlayDestrctAnimation& e) { announcements.push_back(e.messageId); });
  }
  // With `destructIn` the countdown is already under way when the message is stored. Without it
  // the message has only its duration of 10 seconds and no end yet, so it waits to be revealed.
  void store(int64_t id, const std::string& text, std::optional<std::chrono::milliseconds> destructIn = {}) {
    models::MessageStruct m(id, "77", text, models::SystemTime::instance().now());
    m.author = "42";
    m.destructDuration = std::chrono::seconds(10);
    if (destructIn) m.destructAt = models::SystemTime::instance().now().addMSecs(destructIn->count());
    korvella::testing::run([m] {
      return db::currentDatabase().messageDao().insertMessage(m, {{m.messageId, m.content}});
    });
  }
  // setEncrypted() comes before search(), so that the search runs on the local database. The wait
  // looks at the pages loaded and not at the rows, so a search without a hit would end too.
  std::unique_ptr<ChannelMessageResults> search(const QString& keyword) {
    auto r = std::make_unique<ChannelMessageResults>();
    r->setProperty("channelId", "77");
    r->setEncrypted(true);
    r->search(keyword);
    waitUntil([&] { return r->pagesLoaded() == 1 && !r->loading(); });
    return r;
  }
  // Moves the test timers on and then delivers the events fired by those that came due, so
  // assertions right after it see their effect.
  void advance(std::chrono::milliseconds d) {
    timers.advance(d);
    GlobalEvents::instance().deliverPending();
  }
  // Delivers the event before returning, so a test can check the timers straight away.
  void reveal(const std::string& channel, int64_t id) {
    GlobalEvents::instance().fire(GlobalEventRevealSelfDestructMessage{.channelId = channel, .messageId = id});
    GlobalEvents::instance().deliverPending();
  }
  GlobalEventSubscription announced;
  std::vector<int64_t> announcements;
};

// The countdown is the stored 10 seconds, taken from the reveal. At 9.9 s nothing is announced. At
// 10.1 s the announcement is out but the row is still there, and at 11.1 s the row has left.
TEST_F(EncryptedSearchTest, ARevealedMessageIsAnnouncedThenLeaves) {
  store(1, "secret plan");
  store(2, "secret map");
  auto results = search("secret");
  ASSERT_EQ(results->count(), 2);
  EXPECT_TRUE(searches().empty());  // nothing goes to the service
  reveal("78", 1);                  // another conversation
  // The id matches but the channel does not, so no countdown may start.
  EXPECT_EQ(results->runningTimers(), 0u);
  reveal("77", 1);
  advance(std::chrono::milliseconds(9900));
  EXPECT_TRUE(announcements.empty());
  advance(std::chrono::milliseconds(200));
  EXPECT_EQ(announcements, std::vector<int64_t>{1});
  EXPECT_EQ(results->count(), 2);  // dissolving
  advance(std::chrono::seconds(1));
  ASSERT_EQ(results->count(), 1);
  EXPECT_EQ(results->rows()[0].message->messageId, 2);
}

// Both ends are stored with the messages, so two timers run as soon as the results are in, without
// a reveal. Destroying the list must stop them: 60 s later, past both 5 s and 30 s, nothing has
// been announced.
TEST_F(EncryptedSearchTest, LeavingThePageStopsEveryTimer) {
  store(1, "secret soon", std::chrono::seconds(5));
  store(2, "secret later", std::chrono::seconds(30));
  auto results = search("secret");
  ASSERT_EQ(results->count(), 2);
  EXPECT_EQ(results->runningTimers(), 2u);
  results.reset();
  EXPECT_FALSE(timers.anyActive());
  advance(std::chrono::seconds(60));
  EXPECT_TRUE(announcements.empty());
}

// With under a second left the row goes within the call itself. The test clock is not moved, so
// the count of 1 shows that the removal waits for no timer.
TEST_F(EncryptedSearchTest, LessThanASecondLeftRemovesWithoutAnnouncement) {
  store(1, "secret gone");
  store(2, "secret kept");
  auto results = search("secret");
  ASSERT_EQ(results->count(), 2);
  // As a page whose message was revealed elsewhere 0.4 s before its end (the database keeps whole seconds).
  const models::MessagePtr gone =
      results->rows()[0].message->messageId == 1 ? results->rows()[0].message : results->rows()[1].message;
  // `gone` points to the message held by the row, so the new end is set on the listed message
  // itself.
  gone->destructAt = models::SystemTime::instance().now().addMSecs(400);
  results->triggerSelfDestructIfNeeded({gone});
  ASSERT_EQ(results->count(), 1);
  EXPECT_EQ(results->rows()[0].message->messageId, 2);
  EXPECT_TRUE(announcements.empty());
  EXPECT_EQ(results->runningTimers(), 0u);
}

TEST_F(ChannelSearchResultsTest, PrivateProfilesMaskOthersAndOpenNothing) {
  // An anonymous group chat the signed-in user does not run.
  bl::installImStoreLinks(container());
  // Held as the conversation list holds it.
  const auto held = container().listen(bl::dmsProvider, [](const auto*, const auto&) {});
  models::DmChannelStruct group;
  group.channelId = "77";
  group.type = models::ChannelType::groupChat;
  group.isAnonymous = true;
  // The owner is someone other than user 42, so the signed-in user has no owner's view of the
  // members.
  group.ownerId = "50";
  container().notifier(bl::dmsProvider).add(group);
  fx.answer("DmApi.searchGroupMembers", [](const fake::Request&) {
    // One row for each case: the signed-in user, a bot and another person.
    const Json list = Json::array({Json{{"user_id", "42"}, {"username", "me"}, {"nickname", "Me"}},
                                   Json{{"user_id", "51"}, {"username", "bot"}, {"nickname", "Helper"}, {"bot", 1}},
                                   Json{{"user_id", "52"}, {"username", "mira"}, {"nickname", "Mira"}}});
    return fake::Answer::ok(Json{{"list", list}, {"total", 3}});
  });
  ChannelMemberResults members;
  members.setProperty("channelId", "77");
  members.setProperty("groupChat", true);
  members.search("m");
  waitUntil([&] { return members.count() == 3 && !members.loading(); });
  ASSERT_EQ(members.count(), 3);
  const auto at = [&](int row, int role) { return members.data(members.index(row), role); };
  // An empty text means that the row has no masked name, which holds for the user's own row and
  // for the bot.
  EXPECT_EQ(at(0, PagedSearchResults::MaskedNameRole).toString(), "");
  EXPECT_EQ(at(1, PagedSearchResults::MaskedNameRole).toString(), "");
  const QString masked = at(2, PagedSearchResults::MaskedNameRole).toString();
  EXPECT_FALSE(masked.isEmpty());
  // Checks only that the nickname is not shown as it is, and leaves the form of the mask open.
  EXPECT_NE(masked, "Mira");
  // Inert covers all three rows, also the two that are not masked.
  for (int row = 0; row < 3; ++row) EXPECT_TRUE(at(row, PagedSearchResults::InertRole).toBool()) << row;
}

// Four messages are stored and three are shown, as 83 was never added as a conversation. The rows
// belong to 82, 82 and 81, so a header starts at rows 0 and 2, while row 1 shares the one above
// it.
TEST_F(ChannelSearchResultsTest, DmResultsOfOneConversationShareAHeader) {
  bl::installImStoreLinks(container());
  const auto held = container().listen(bl::dmsProvider, [](const auto*, const auto&) {});
  // 81 is encrypted; 82 a group whose members are not anonymous.
  for (const char* id : {"81", "82"}) {
    models::DmChannelStruct dm;
    dm.channelId = id;
    dm.recipient = "43";
    // Compared through std::string, since == on two `const char*` would compare addresses and not
    // text.
    dm.type = id == std::string("81") ? models::ChannelType::crypto : models::ChannelType::groupChat;
    dm.isAnonymous = false;
    container().notifier(bl::dmsProvider).add(dm);
    // Each conversation goes into the database as well as into the provider's list above.
    korvella::testing::run([dm] { return db::currentDatabase().dmChannelsDao().insertChannel(dm); });
  }
  // Newest first: two of 82, then one of 81; 83 is no conversation of the list.
  const std::pair<int64_t, const char*> stored[] = {{1, "81"}, {2, "83"}, {3, "82"}, {4, "82"}};
  for (const auto& [id, channel] : stored) {
    models::MessageStruct m(id, channel, "lunch plans", models::SystemTime::instance().now());
    m.author = "43";
    korvella::testing::run([m] {
      return db::currentDatabase().messageDao().insertMessage(m, {{m.messageId, m.content}});
    });
  }
  DmMessageResults results;
  results.search("lunch");
  // Waits for the page and not for a count, so a wrong number of rows fails at the assertion below
  // and not in the wait.
  waitUntil([&] { return results.pagesLoaded() == 1 && !results.loading(); });
  ASSERT_EQ(results.count(), 3);
  EXPECT_EQ(results.rows()[0].message->channelId, "82");
  EXPECT_TRUE(results.startsConversation(0));
  EXPECT_FALSE(results.startsConversation(1));
  EXPECT_TRUE(results.startsConversation(2));
  EXPECT_EQ(results.conversationOf(2).value("recipientId").toString(), "43");
  EXPECT_TRUE(results.conversationOf(2).value("marked").toBool()) << "the lock of an encrypted conversation";
  EXPECT_TRUE(results.conversationOf(0).value("group").toBool());
  EXPECT_FALSE(results.conversationOf(0).value("marked").toBool()) << "a group marks only anonymity";
}

// Puts an encrypted conversation in place, gives the page its id, and then takes the page from
// browsing into a search and back.
TEST_F(ChannelSearchResultsTest, PageStateReadsTheConversationOnce) {
  models::DmChannelStruct dm;
  dm.channelId = "77";
  dm.type = models::ChannelType::crypto;
  dm.clearHistoryMessageId = 900;
  dm.recipient = "43";
  container().notifier(bl::dmsProvider).add(dm);
  ChannelSearchState page;
  page.setChannelId("77");
  EXPECT_TRUE(page.isCrypto());
  // The members tab of a one-to-one conversation: the signed-in user, then the other person.
  EXPECT_EQ(page.participants(), (QStringList{QString::fromStdString(bl::loggedInUserId()), "43"}));
  EXPECT_EQ(page.clearHistoryMessageId(), "900");
  // The browsing tabs without pin, as in the encrypted row of the tab table.
  EXPECT_EQ(page.tabs(), (QStringList{"members", "media", "link", "file"}));
  // The blanks around the keyword are dropped. In these calls the result is true when the tab set
  // switches: from browsing to the message tab here, and back with the empty keyword at the end,
  // but not from "hi" to "there".
  EXPECT_TRUE(page.search(" hi "));
  EXPECT_EQ(page.keyword(), "hi");
  EXPECT_EQ(page.tabs(), QStringList{"message"});
  // A second keyword searches in place.
  EXPECT_FALSE(page.search("there"));
  EXPECT_TRUE(page.search(""));
}

}  // namespace
}  // namespace korvella::home::search
