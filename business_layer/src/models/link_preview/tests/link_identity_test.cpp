#include <gtest/gtest.h>

#include "business_layer/src/models/link_preview/link_identity.h"
#include "business_layer/src/utils/tests/link_test_hosts.h"

namespace korvella::bl {
namespace {

class LinkIdentityTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::installLinkTestHosts(); }
};

QString keyOf(const char* text) { return LinkIdentity::fromUri(QUrl(QString::fromUtf8(text)))->canonicalStorageKey(); }

TEST_F(LinkIdentityTest, ClassifiesByTheFirstRecogniserThatAccepts) {
  const std::pair<const char*, const char*> rows[] = {
      {"https://open-dev.example/oauth2/authorize?client_id=b7", "link_preview_bot_b7"},
      {"https://inv-prod.example/abc?x=1", "link_preview_invite_abc"},
      // A space at the end of the link's text, here the fragment's, refuses the invitation.
      {"https://inv-prod.example/abc#%20", "link_preview_web_https://inv-prod.example/abc# "},
      {"https://u@share-prod.example/circle/12/post/34", "link_preview_web_https://u@share-prod.example/circle/12/post/34"},
      {"https://share-prod.example/circle/12/post/34", "link_preview_circle_post_12_34"},
      {"https://share-prod.example/question/7/thread/8", "link_preview_question_8"},
      {"https://share-prod.example/question/7/thread/8/answer/9", "link_preview_answer_8_9"},
      {"korvella://korvella-share/question/7/thread/8/answer/9", "link_preview_answer_8_9"},
      {"https://web-test.example/channels/12/circle/34", "link_preview_circle_home_12_34"},
      {"https://web-prod.example/channel/12/circle/34/", "link_preview_circle_home_12_34"},
      {"https://share-prod.example/channels/5/activities/6", "link_preview_activity_5_6"},
      {"https://web-prod.example/channels/12/circle/abc", "link_preview_web_https://web-prod.example/channels/12/circle/abc"},
      {"https://chat.example/77/88/99", "link_preview_web_https://chat.example/77/88/99"},
      {"ftp://files.example/a/", "link_preview_web_ftp://files.example/a"},
      {"https://site.example/page/", "link_preview_web_https://site.example/page"},
      {"https://site.example/page", "link_preview_web_https://site.example/page"},
  };
  for (const auto& [text, key] : rows) EXPECT_EQ(keyOf(text), key) << text;
}

TEST_F(LinkIdentityTest, KeepsTheUriAndTheQuestionIdNotTheChannel) {
  const QUrl link("https://share-prod.example/question/7/thread/8/answer/9");
  const auto identity = LinkIdentity::fromUri(link);
  const auto* answer = dynamic_cast<const AnswerLinkIdentity*>(identity.get());
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer->uri, link);
  EXPECT_EQ(answer->questionId, "8");
  EXPECT_EQ(answer->answerId, "9");
}

TEST_F(LinkIdentityTest, NormalizesWebUrlsLongerThanEightCharacters) {
  EXPECT_EQ(LinkIdentity::normalizeWebUrl("https://a/"), "https://a");
  EXPECT_EQ(LinkIdentity::normalizeWebUrl("abcdefg/"), "abcdefg/");
  EXPECT_EQ(LinkIdentity::normalizeWebUrl("https://a//"), "https://a/");
}

}  // namespace
}  // namespace korvella::bl
