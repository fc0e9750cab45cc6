/*
 * Checks the parts of reporting that need neither a service nor a screen: the request bodies, the
 * limits on images and words, the answer strip and the agreement links. The body tests build a
 * target, turn it into a request with reportBody and compare the resulting JSON. The form is
 * driven directly through its methods, without loading reasons or submitting.
 */
#include "app/components/sheets/report/src/report_sheet.h"

#include <gtest/gtest.h>

namespace korvella::report {
namespace {

// The id is a number here but goes out as text, and the author "7" becomes target_user_id in the
// expected bodies.
models::MessagePtr message() {
  auto m = std::make_shared<models::MessageStruct>();
  m->messageId = 1234567890123456789LL;
  m->channelId = "70";
  m->author = "7";
  m->content = "hello";
  return m;
}

models::PostModel post() {
  models::PostModel p;
  p.postId = "p1";
  p.author.userId = "9";
  p.communityId = "c1";
  p.channelId = "ch1";
  return p;
}

struct BodyCase {
  const char* name;
  ReportTarget target;
  Json expected;  // every key but "content", "reason_id" and "attachments"
};

// The remaining JSON is compared as a whole, so a key too many fails just like a missing one. That
// is how the "dm" and empty community cases prove that community_id is left out, not sent empty.
TEST(ReportBodies, EachOpenerSendsItsKeysAndNoOthers) {
  const std::vector<BodyCase> cases = {
      {"user", userTarget("5", false), {{"target_id", "5"}, {"target_type", 2}}},
      {"bot", userTarget("5", true), {{"target_id", "5"}, {"target_type", 8}}},
      {"group chat", groupChatTarget("g1"), {{"target_id", "g1"}, {"channel_id", "g1"}, {"target_type", 7}}},
      {"community", communityTarget("c1"), {{"community_id", "c1"}, {"target_id", "c1"}, {"target_type", 1}}},
      {"circle post", postTarget(post(), false),
       {{"community_id", "c1"}, {"target_user_id", "9"}, {"target_id", "p1"}, {"channel_id", "ch1"}, {"target_type", 4}}},
      {"question", postTarget(post(), true),
       {{"community_id", "c1"}, {"target_user_id", "9"}, {"target_id", "p1"}, {"channel_id", "ch1"}, {"target_type", 5}}},
      {"answer", answerTarget("ch1", "c1", "a1", "9"),
       {{"community_id", "c1"}, {"target_user_id", "9"}, {"target_id", "a1"}, {"channel_id", "ch1"}, {"target_type", 6}}},
      {"message in a community", messageTarget("70", "c1", message()),
       {{"community_id", "c1"}, {"target_user_id", "7"}, {"target_id", "1234567890123456789"}, {"channel_id", "70"},
        {"target_type", 3}}},
      {"message in a dm", messageTarget("70", "dm", message()),
       {{"target_user_id", "7"}, {"target_id", "1234567890123456789"}, {"channel_id", "70"}, {"target_type", 3}}},
      {"message without community", messageTarget("70", "", message()),
       {{"target_user_id", "7"}, {"target_id", "1234567890123456789"}, {"channel_id", "70"}, {"target_type", 3}}},
  };
  for (const auto& c : cases) {
    Json sent = reportBody(c.target, 4, "why", {"https://cdn/a.png"}).toJson();
    EXPECT_EQ(sent.at("reason_id"), 4) << c.name;
    EXPECT_EQ(sent.at("attachments"), Json::array({"https://cdn/a.png"})) << c.name;
    // The reason and the attachments were checked above. The words are left to the next test,
    // because a message report wraps them.
    sent.erase("reason_id");
    sent.erase("attachments");
    sent.erase("content");
    EXPECT_EQ(sent, c.expected) << c.name << ": " << sent.dump();
  }
}

TEST(ReportBodies, WordsAreSentAsTypedAndAMessageReportWrapsThemWithTheMessage) {
  EXPECT_EQ(reportBody(userTarget("5", false), 1, "  spaced  ", {}).toJson().at("content"), "  spaced  ");
  EXPECT_EQ(reportBody(userTarget("5", false), 1, "", {}).toJson().at("content"), "");
  EXPECT_EQ(reportBody(userTarget("5", false), 1, "", {}).toJson().at("attachments"), Json::array());

  // The content of a message report is itself a JSON text, so it is parsed once more before its
  // keys can be read.
  const Json content = Json::parse(reportBody(messageTarget("70", "dm", message()), 1, "spam", {}).content);
  EXPECT_EQ(content.at("report_content"), "spam");
  EXPECT_EQ(content.at("message").at("content"), "hello");
  EXPECT_EQ(content.at("message").at("channel_id"), "70");
}

TEST(ReportImages, PickedFilesBeyondNineAreDropped) {
  const QStringList three{"a", "b", "c"};
  struct Case {
    int current;
    QStringList kept;
  };
  // With 7 images present, 9 - 7 = 2 places remain and "a" and "b" are kept. A count already above
  // the limit, 12, keeps nothing.
  for (const auto& c : {Case{0, three}, Case{6, three}, Case{7, {"a", "b"}}, Case{9, {}}, Case{12, {}}})
    EXPECT_EQ(keepPicked(c.current, three), c.kept) << c.current;
}

TEST(ReportImages, TheFormKeepsNineInTheirOrderAndTheWordsAtTwoHundred) {
  // The submit function is left empty, which is fine as long as submit() is not called.
  ReportForm form("t", {}, {});
  form.addPicked({"1", "2", "3", "4", "5", "6", "7"});
  EXPECT_TRUE(form.canAddImages());
  EXPECT_EQ(form.pickLimit(), 2);
  // Seven and three make ten, so "10" is dropped. The file address is stored as a plain path,
  // while "9" is kept as given.
  form.addPicked({"file:///x/8.png", "9", "10"});
  EXPECT_EQ(form.images().size(), 9);
  EXPECT_EQ(form.images()[7], "/x/8.png");
  EXPECT_FALSE(form.canAddImages());
  form.removeImage(0);
  // After the removal the list is 2 to 7, /x/8.png, 9, which puts "9" at index 7.
  form.moveImage(7, 0);  // "9" to the front
  EXPECT_EQ(form.images().mid(0, 3), (QStringList{"9", "2", "3"}));
  form.moveImage(3, 42);  // out of range: nothing
  EXPECT_EQ(form.images().size(), 8);

  form.setDescription(QString(250, 'x'));
  EXPECT_EQ(form.description().size(), 200);
}

TEST(ReportAnswerStrip, AtMostThreeThumbnailsAndTheRestCountedOnTheThird) {
  EXPECT_EQ(answerStrip(0), (AnswerStrip{0, 0}));
  EXPECT_EQ(answerStrip(2), (AnswerStrip{2, 0}));
  EXPECT_EQ(answerStrip(3), (AnswerStrip{3, 0}));
  // Three of the five are shown and 5 - 3 = 2 are left for the count.
  EXPECT_EQ(answerStrip(5), (AnswerStrip{3, 2}));
}

TEST(ReportLinks, TheAgreementPagesHangOffTheSiteSetting) {
  // The setting is a reference shared by the whole process, so it is put back at the end. EXPECT
  // checks do not leave the test on failure, so the restoring line is still reached.
  const QString saved = reportSiteUrl();
  // The site ends in a slash, and the links are expected to have just one slash before "docs".
  reportSiteUrl() = "https://site.example/";
  EXPECT_EQ(agreementUrl(), "https://site.example/docs/agreement");
  EXPECT_EQ(privacyUrl(), "https://site.example/docs/privacy");
  reportSiteUrl() = saved;
}

}  // namespace
}  // namespace korvella::report
