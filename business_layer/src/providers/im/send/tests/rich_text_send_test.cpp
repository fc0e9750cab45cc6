// Rich-text limits on send and edit, and the publish guard, over the loopback
// service.
#include "business_layer/src/providers/im/send/rich_text_send.h"

#include "boxes/src/boxes.h"
#include "business_layer/src/providers/im/send/tests/send_test_support.h"

namespace korvella::bl {
namespace {

using namespace testing;

class RichTextTest : public SendTest {
 protected:
  // Builds a delta of a single insert with no line break at its end. The body of an accepted send
  // still ends in one, so the sending side adds it.
  static models::RichTextDelta textOf(size_t characters) {
    return models::RichTextDelta::fromJson(fake::Json::array({{{"insert", std::string(characters, 'a')}}}));
  }
  // The limit a refusal names; 0 when accepted.
  int limitHit(QCoro::Task<> task) {
    // Only the over-limit refusal is caught; another exception escapes and fails the test, so 0
    // can't hide a failed request.
    try {
      await(std::move(task));
      return 0;
    } catch (const MessageContentOverLimitException& e) {
      EXPECT_EQ(e.type, MessageType::richText);
      return e.limit;
    }
  }
};

TEST_F(RichTextTest, LimitsOnSendAndEdit) {
  // A plain text message supplies the id for the edits, so the same two lengths can be tried as a
  // new message and as an edit of an existing row.
  const auto target = send("plain");
  RichTextSendArgs edit;
  edit.editMessageId = target->messageId;
  EXPECT_EQ(limitHit(sendRichTextMessage(container(), kDm, textOf(6970))), 0) << "the text limit is not a rich text's";
  EXPECT_EQ(limitHit(sendRichTextMessage(container(), kDm, textOf(6970), edit)), 0) << "an edit may be longer";
  // The accepted edit carried rich text, yet the row under that id keeps its type, text.
  EXPECT_EQ(list().at(target->messageId)->type, MessageType::text);
  // The limit itself is already refused: 10000 characters give a refusal that names 10000, for a
  // send and for an edit alike.
  EXPECT_EQ(limitHit(sendRichTextMessage(container(), kDm, textOf(10000))), 10000);
  EXPECT_EQ(limitHit(sendRichTextMessage(container(), kDm, textOf(10000), edit)), 10000);

  // The accepted sends above went to the same path; without clearing the log, bodies() would
  // return them too and the count of 1 would fail.
  fx.clearLog();
  RichTextSendArgs titled;
  titled.title = "";
  EXPECT_EQ(limitHit(sendRichTextMessage(container(), kDm, textOf(3), titled)), 0);
  const auto body = bodies();
  ASSERT_EQ(body.size(), 1u);
  EXPECT_EQ(body[0]["type"], 7);
  EXPECT_EQ(body[0]["content"], R"({"content":[{"insert":"aaa\n"}]})") << "an empty title is none";
  // The mask checks one bit only, so other flags may be set beside it.
  EXPECT_EQ(body[0]["flags"].get<int>() & 8, 8);
}

TEST(RichTextContent, TheTextIsTheObjectOfTitleThenContent) {
  const auto delta = models::RichTextDelta::fromJson(
      fake::Json::array({{{"insert", "a \"b\" \\ é\n"}, {"attributes", {{"bold", true}}}}, {{"insert", {{"divider", "true"}}}}}));
  for (const std::optional<std::string>& title : {std::optional<std::string>(), std::optional<std::string>(""),
                                                  std::optional<std::string>("T \"quoted\"\n\u00e9")}) {
    fake::Json object = fake::Json::object();
    // An empty title leaves the key out, just as a missing one does. The third title brings
    // quotes, a line break and a non-ASCII letter, so the escaping must match the library's dump
    // as well.
    if (title && !title->empty()) object["title"] = *title;
    object["content"] = delta.toJson();
    EXPECT_EQ(richTextContentJson(delta, title), object.dump());
  }
}

TEST_F(RichTextTest, ASecondPublishWhileOneRunsSendsNothing) {
  const auto m = send("news");
  fx.clearLog();
  // Both tasks are created before either is awaited, so the second call comes while the first is
  // still running. Awaiting each in turn would make two separate publishes and test nothing about
  // the overlap.
  auto first = publishMessage(container(), kDm, m);
  auto second = publishMessage(container(), kDm, m);
  await(std::move(second));
  await(std::move(first));
  const auto requests = requestsTo(QStringLiteral("/v1/channels/70/messages/%1/crosspost").arg(m->messageId));
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].json()["flags"], 32);
  EXPECT_EQ(requests[0].json()["reference"]["type"], 1);
  EXPECT_EQ(m->flags & kFlagPublished, kFlagPublished);

  // Closing the tip twice must leave the message id in the box once, not as two entries.
  await(closePublishTip(kDm, m->messageId));
  await(closePublishTip(kDm, m->messageId));
  EXPECT_EQ(boxes::Boxes::noticePublishTip.get(kDm), std::vector<std::string>{std::to_string(m->messageId)});
}

}  // namespace
}  // namespace korvella::bl
