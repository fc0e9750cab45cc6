/*
 * Checks the request and result bodies for accounts and reports: which JSON keys appear, which
 * inputs fail to decode, and what the printed text leaves out. Unset optional fields drop their
 * key, so the tests compare key lists or whole dumps. Several records are also written and read
 * again, and must compare equal to the first decode. The last test drives a reporter through a
 * series of community selections with a fake sender and a fake scheduler. Its steps share state,
 * because each selection is judged against the one before it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <stdexcept>

#include "data_access_layer/src/models/account_bodies.h"
#include "data_access_layer/src/models/report_bodies.h"
#include "data_access_layer/src/models/tests/records2/records2_test_util.h"

using namespace korvella;
using namespace korvella::models;
using records2_test::jsonKeys;
using records2_test::Keys;

TEST(AccountBodies, SignInBody) {
  SignInBody b;
  b.email = "a@b.c";
  b.password = "secret";
  EXPECT_EQ(jsonKeys(b.toJson()), (Keys{"email", "password"}));
  // The code is set after the password but expected before it, since the order comes from toJson
  // and not from the assignments.
  b.code = "123456";
  b.areaCode = 86;
  EXPECT_EQ(jsonKeys(b.toJson()), (Keys{"email", "area_code", "code", "password"}));
  // The printed form must contain neither the password nor the code, so that printing a body does
  // not expose them.
  std::string text = b.toString();
  EXPECT_EQ(text.find("secret"), std::string::npos);
  EXPECT_EQ(text.find("123456"), std::string::npos);

  // A whole number sent as 86.0 is accepted and written back as 86, but the text "86" is rejected
  // below.
  auto read = SignInBody::fromJson(Json::parse(R"({"phone":"138","area_code":86.0,"verify":"sms"})"));
  EXPECT_EQ(read.areaCode, 86);
  EXPECT_EQ(read.toJson().dump(), R"({"phone":"138","area_code":86,"verify":"sms"})");
  EXPECT_THROW(SignInBody::fromJson(Json::parse(R"({"email":5})")), RecordDecodeError);
  EXPECT_THROW(SignInBody::fromJson(Json::parse(R"({"area_code":"86"})")), RecordDecodeError);
}

TEST(AccountBodies, CheckAccountBody) {
  // The type is written by name, and area_code disappears when it is not given.
  EXPECT_EQ((CheckAccountBody{"138", CheckAccountType::phone, 86}).toJson().dump(),
            R"({"check_content":"138","check_type":"phone","area_code":86})");
  EXPECT_EQ((CheckAccountBody{"bob", CheckAccountType::username, std::nullopt}).toJson().dump(),
            R"({"check_content":"bob","check_type":"username"})");
  EXPECT_EQ(checkAccountTypeName(CheckAccountType::x), "x");
}

TEST(AccountBodies, SignUpResult) {
  Json j = Json::parse(R"({"auth_token":"tok-123","avatar":"a","username":"u","user_id":"1","nickname":"n",
                           "ban_expire":0,"status":1,"dm_ban_expire":1700000000,"area_code":86.5})");
  // A ban_expire of 0 means no ban and becomes an empty optional, so the key is gone from the
  // output, while dm_ban_expire keeps its 1700000000. The area code 86.5 is cut to 86.
  auto r = SignUpResult::fromJson(j);
  EXPECT_FALSE(r.banExpiryTime);
  EXPECT_EQ(r.status, AccountEmailCheckStatus::checked);
  EXPECT_EQ(r.areaCode, 86);
  EXPECT_FALSE(r.nftCardShow);
  EXPECT_EQ(jsonKeys(r.toJson()),
            (Keys{"auth_token", "avatar", "username", "user_id", "nickname", "area_code", "status", "dm_ban_expire"}));
  // The comparison starts from the decoded record and not from the input text, because the zero
  // ban time and the fraction are already gone after the first decode.
  EXPECT_EQ(SignUpResult::fromJson(r.toJson()), r);
  EXPECT_EQ(r.toString().find("tok-123"), std::string::npos);
  EXPECT_EQ(r.copyWith({.status = kClear}).toJson().contains("status"), false);

  // Erases one required key at a time from a fresh copy, so each failure is due to that key alone.
  for (const char* key : {"auth_token", "avatar", "username", "user_id", "nickname"}) {
    Json missing = j;
    missing.erase(key);
    EXPECT_THROW(SignUpResult::fromJson(missing), RecordDecodeError) << key;
  }
  // Status 1 decodes as checked, but 2 has no enumerator and fails the decode instead of falling
  // back to an unknown value.
  j["status"] = 2;
  EXPECT_THROW(SignUpResult::fromJson(j), RecordDecodeError);
}

TEST(ReportBodies, ReportKeyPresence) {
  // Unset optionals leave no key, but the attachment list is written even when it is empty. The
  // target type goes out as a number: 2 for a user here and 3 for a message below.
  ReportBody user{"spam", std::nullopt, std::nullopt, "42", 3, std::nullopt, ReportType::user, {}};
  EXPECT_EQ(user.toJson().dump(),
            R"({"content":"spam","target_id":"42","reason_id":3,"target_type":2,"attachments":[]})");
  ReportBody message{"{}", std::string("c"), std::string("u"), "9", 1, std::string("ch"), ReportType::message,
                     {"https://s/1.png"}};
  EXPECT_EQ(jsonKeys(message.toJson()), (Keys{"content", "community_id", "target_user_id", "target_id", "reason_id",
                                              "channel_id", "target_type", "attachments"}));
  EXPECT_EQ(message.toJson()["target_type"], 3);
  EXPECT_EQ(reportTypeValue(ReportType::app), 8);
}

TEST(ReportBodies, Feedback) {
  // The page name in JSON is the camel-case form. Routes use a hyphenated form with its own pair
  // of functions, and the two do not mix: "profile-page" fails here.
  auto f = FeedbackBody::fromJson(Json::parse(R"({"content":"c","reason_id":2,"from_page":"accountBanned"})"));
  EXPECT_EQ(f.fromPage, FeedbackSource::accountBanned);
  EXPECT_EQ(f.toJson().dump(), R"({"content":"c","reason_id":2,"from_page":"accountBanned"})");
  f.attachments = std::vector<std::string>{"x"};
  f.mobile = "555";
  EXPECT_EQ(FeedbackBody::fromJson(f.toJson()), f);
  // In order: a route-form page, no page, no content, a reason id given as text, and an attachment
  // that is not a string.
  const char* bad[] = {R"({"content":"c","reason_id":2,"from_page":"profile-page"})",
                       R"({"content":"c","reason_id":2})", R"({"reason_id":2,"from_page":"profilePage"})",
                       R"({"content":"c","reason_id":"2","from_page":"profilePage"})",
                       R"({"content":"c","reason_id":2,"from_page":"profilePage","attachments":[1]})"};
  for (const char* s : bad) EXPECT_THROW(FeedbackBody::fromJson(Json::parse(s)), RecordDecodeError) << s;
  EXPECT_EQ(feedbackSourceFromRouteForm("group-banned"), FeedbackSource::groupBanned);
  EXPECT_EQ(feedbackSourceRouteForm(FeedbackSource::communityBanned), "community-banned");

  auto reason = FeedbackReason::fromJson(Json::parse(R"({"id":4,"text":"Other"})"));
  EXPECT_EQ(reason.toJson().dump(), R"({"id":4,"text":"Other"})");
  EXPECT_THROW(FeedbackReason::fromJson(Json::parse(R"({"id":4})")), RecordDecodeError);
}

TEST(ReportBodies, AnalyticsBodies) {
  // An empty channel name is still written, because the field is a plain string and not an
  // optional.
  EXPECT_EQ((ChannelViewBody{"1", ""}).toJson().dump(), R"({"channel_id":"1","channel_name":""})");
  EXPECT_EQ((ChannelMediaBody{"1"}).toJson().dump(), R"({"channel_id":"1"})");
  EXPECT_EQ((UserLoginCommunityBody{"c", "pc"}).toJson().dump(), R"({"community_id":"c","device_model":"pc"})");
  EXPECT_EQ((UserLeaveCommunityBody{"c"}).toJson().dump(), R"({"community_id":"c"})");
  EXPECT_EQ((UpdateGuestVisibleChannelsRequest{{"1", "2"}}).toJson().dump(), R"({"guest_visible_channels":["1","2"]})");
  EXPECT_EQ(static_cast<int>(ReportEnum::questionView), 4);
  EXPECT_EQ(reportEnumEventName(ReportEnum::linkChannelRedirect), "link_channel_redirect");
}

TEST(ReportBodies, CommunityChangeEvents) {
  // The reporter's callbacks capture these by reference, so they are declared first and outlive
  // it.
  std::vector<std::string> sent;
  int failures = 0;
  std::vector<std::pair<std::chrono::milliseconds, std::function<void()>>> later;
  // The fake sender throws while failures is above zero and counts it down, so sent lists
  // successful events only. The fake scheduler stores the delay and the task without running it,
  // which lets the test inspect the wait and trigger the retry by hand.
  CommunityChangeReporter reporter(
      [&](std::string_view event, const Json& props) {
        if (failures > 0) {
          --failures;
          throw std::runtime_error("queue closed");
        }
        sent.push_back(std::string(event) + " " + props.dump());
      },
      [] { return std::string("pc"); },
      [&](std::chrono::milliseconds d, std::function<void()> task) { later.emplace_back(d, std::move(task)); });

  reporter.selectionChanged("A");
  reporter.selectionChanged("A");  // same community: nothing
  // The "dm" selection is not a community: it sends the leave event for A and no login. Returning
  // to A afterwards therefore counts as a new login, which gives three events from four calls.
  reporter.selectionChanged("dm");
  reporter.selectionChanged("A");
  EXPECT_EQ(sent, (std::vector<std::string>{
                      R"(user_login_community {"community_id":"A","device_model":"pc"})",
                      R"(user_leave_community {"community_id":"A"})",
                      R"(user_login_community {"community_id":"A","device_model":"pc"})",
                  }));

  // A failed login event is sent once more two seconds later.
  sent.clear();
  failures = 1;
  // The one armed failure hits the first event sent. The leave for A arrives all the same, so the
  // login for B is sent before it, and a failed login does not hold back the leave.
  reporter.selectionChanged("B");
  EXPECT_EQ(sent, (std::vector<std::string>{R"(user_leave_community {"community_id":"A"})"}));
  ASSERT_EQ(later.size(), 1u);
  EXPECT_EQ(later[0].first, std::chrono::seconds(2));
  failures = 1;  // the retry fails too: dropped, never thrown into the event loop
  EXPECT_NO_THROW(later[0].second());
  sent.clear();
  // A blank selection counts as no community, so only a leave is sent. It names B although both
  // login attempts for B failed: the current community changes whether or not the event got
  // through.
  reporter.selectionChanged("  ");
  EXPECT_EQ(sent, (std::vector<std::string>{R"(user_leave_community {"community_id":"B"})"}));
}
