// The feedback form's rules and the body it sends.
#include <gtest/gtest.h>

#include "app/pages/settings/src/feedback_models.h"

namespace korvella::settings {
namespace {

// Checks the form's values on their way to the service: first whether they may be submitted, then
// the JSON body built from them, then how picked pictures turn into paths. The running theme is
// the difference between a value never given and one given but empty. Each test builds its own
// values, so none depends on another.
TEST(FeedbackRules, SubmitNeedsADescriptionWithinTheLimits) {
  const struct {
    QVariantMap values;
    bool valid;
  } cases[] = {{{}, false},
               {{{"content", ""}}, false},
               {{{"content", "   "}}, true},  // spaces count as text
               {{{"content", QString(200, 'a')}}, true},
               {{{"content", QString(201, 'a')}}, false},
               {{{"content", "a"}, {"mobile", QString(101, '1')}}, false},
               {{{"content", "a"}, {"attachments", QVariantList(10, "f.png")}}, false},
               {{{"content", "a"}, {"attachments", QVariantList(9, "f.png")}}, true}};
  // The content's length is printed on failure, which tells the 200-character case from the
  // refused 201 one.
  for (const auto& c : cases) EXPECT_EQ(feedbackValid(c.values), c.valid) << c.values.value("content").toString().size();
}

TEST(FeedbackRules, BodyLeavesOutWhatWasNeverGiven) {
  const FeedbackOrigin bare{7, models::FeedbackSource::profilePage, std::nullopt, std::nullopt};
  const Json untouched = feedbackBody(bare, {{"content", "words"}}, std::nullopt).toJson();
  // The whole object is compared, so an extra key such as an empty "mobile" or a null "target_id"
  // would fail here.
  EXPECT_EQ(untouched, (Json{{"content", "words"}, {"reason_id", 7}, {"from_page", "profilePage"}}));

  const FeedbackOrigin banned{3, models::FeedbackSource::groupBanned, "88", "42"};
  const Json full =
      feedbackBody(banned, {{"content", "x"}, {"mobile", ""}, {"attachments", QVariantList{}}}, std::vector<std::string>{})
          .toJson();
  EXPECT_EQ(full.at("from_page"), "groupBanned");
  EXPECT_EQ(full.at("target_id"), "88");
  EXPECT_EQ(full.at("user_id"), "42");
  // The phone field was touched and then cleared, so its key is sent with an empty string.
  EXPECT_EQ(full.at("mobile"), "");
  // An emptied picture list is sent as an empty list.
  EXPECT_EQ(full.at("attachments"), Json::array());
}

TEST(FeedbackRules, PicturesKeepTheOrderShownAndFileAddressesBecomePaths) {
  EXPECT_EQ(feedbackPictures({{"content", "x"}}), std::nullopt);
  // A null value counts as never given: the result is nullopt, not an empty list.
  EXPECT_EQ(feedbackPictures({{"attachments", QVariant()}}), std::nullopt);
  EXPECT_EQ(feedbackPictures({{"attachments", QVariantList{"file:///tmp/b.png", "/tmp/a.png"}}}),
            (QStringList{"/tmp/b.png", "/tmp/a.png"}));
}

}  // namespace
}  // namespace korvella::settings
