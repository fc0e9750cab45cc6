// The media limit, role mentions, opening a post and the answer menu for its author, a manager and others.
#include <gtest/gtest.h>

#include "app/routes/generated/app_routes.h"
#include "app/utils/post/post_helpers.h"
#include "app/utils/post/share_to_channel.h"
#include "provider/src/provider.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "router/src/page_kind.h"
#include "router/src/router.h"
#include "tools/testing/await.h"

namespace korvella::post {
namespace {

using T = models::PostAttachmentType;

// Each row checks both functions on the same list. The warning is fixed even where adding is still
// allowed, so the nine-image text is also the answer for an empty list.
TEST(MediaLimit, AVideoExcludesEverythingAndNineIsTheMost) {
  const std::vector<T> eight(8, T::image), nine(9, T::image);
  struct Row {
    std::vector<T> chosen;
    bool canAdd;
    QString warning;
  };
  const QString nineText = "Only 9 images can be selected at most";
  const QString videoText = "After selecting the video, you cannot choose any other one";
  // The first element decides. Eight images leave room for one more and nine do not; a leading
  // video refuses at once with its own text, while a video in second place changes neither the
  // answer nor the text.
  const Row rows[] = {
      {{}, true, nineText},
      {eight, true, nineText},
      {nine, false, nineText},
      {{T::video}, false, videoText},
      {{T::image, T::video}, true, nineText},  // only the first counts
  };
  for (const Row& row : rows) {
    EXPECT_EQ(canAddMedia(row.chosen), row.canAdd) << row.chosen.size();
    EXPECT_EQ(cannotAddMediaWarning(row.chosen), row.warning) << row.chosen.size();
  }
}

// In the text "&" marks a role and "!" a user. Role 12 stands there twice and comes back once, at
// its first place before 7; user 34 is passed over, and "@{&x}" yields nothing because its id is
// not a number.
TEST(MentionRoles, EachRoleOnceInOrderAndNoUsers) {
  EXPECT_EQ(getMentionRoles("hi @{&12} and @{!34} and @{&12} @{&7}"), (std::vector<QString>{"12", "7"}));
  EXPECT_TRUE(getMentionRoles("@{!1} @{&x}").empty());
}

TEST(OpenCircleDetail, TheDesktopAlwaysOpensThePostPage) {
  // The platform and the root router are process-wide, so both are put back at the end; otherwise
  // later tests would run as a desktop. openCircleDetail is given no router, so the root one has
  // to be set before the call.
  router::setPlatform({true, false});
  router::Router router(routes::appRoutes());
  utils::setRootRouter(&router);
  router.go("/community/explore");
  // The post is a video and a comment id is passed along: the page must still be the detail page,
  // and the id must arrive in the location as the comment-id parameter.
  auto video = std::make_shared<models::PostModel>();
  video->postType = T::video;
  korvella::testing::run([&] {
    return openCircleDetail(routes::OpenPostDetailWithModelParams{video}, QString("c9"), true);
  });
  EXPECT_TRUE(router.currentLocation().startsWith("/circle_detail_page")) << router.currentLocation().toStdString();
  EXPECT_TRUE(router.currentLocation().contains("comment-id=c9"));
  utils::setRootRouter(nullptr);
  router::setPlatform({});
}

// Logs user 42 in and replaces the ports of the answer menu with ones that write every dialog,
// request and toast into one list, so that a test can compare the order across all of them.
class AnswerMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto me = std::make_shared<api::LoggedInUser>();
    me->userId = "42";
    bl::loggedInUser().setValue({me});
    auto& p = answerMenuPorts();
    p = {};
    // manager_ is read when the port is called, not when it is installed, so a test can change it
    // between two menus without setting the port again.
    p.canManage = [this](const std::string&, const std::string&) { return manager_; };
    // The step is recorded before the choice is returned, so a refused dialog leaves its "confirm"
    // too. A coroutine lambda reaches its captures through the closure, which must therefore
    // outlive the task; the ports keep it until TearDown.
    p.confirmDelete = [this]() -> QCoro::Task<bool> {
      events_.push_back("confirm");
      co_return confirm_;
    };
    // The ids are taken by value because a coroutine copies its parameters into its frame;
    // references could dangle once the caller has gone on.
    p.deleteAnswer = [this](std::string channel, std::string post, std::string answer) -> QCoro::Task<> {
      events_.push_back(QString::fromStdString("delete " + channel + " " + post + " " + answer));
      co_return;
    };
    p.reportAnswer = [this](std::string channel, std::string community, std::string question, std::string answer,
                            std::string user) -> QCoro::Task<> {
      events_.push_back(
          QString::fromStdString("report " + channel + " " + community + " " + question + " " + answer + " " + user));
      co_return;
    };
    p.successToast = [this](const QString& t) { events_.push_back("toast " + t); };
    question_.postId = "q1";
    question_.channelId = "qa";
    question_.communityId = "c";
    question_.author.userId = "8";  // the question's author is someone else
    answer_.commentId = "a1";
  }
  // The installed ports capture this fixture and would point to a destroyed object in the next
  // test. The logged-in user is shared as well and is emptied for the same reason.
  void TearDown() override {
    answerMenuPorts() = {};
    bl::loggedInUser().setValue({});
  }
  QStringList labels(const std::vector<AnswerMenuItem>& items) {
    QStringList out;
    for (const auto& i : items) out << i.label;
    return out;
  }

  bool manager_ = false, confirm_ = true;
  models::PostModel question_;
  models::CommentModel answer_;
  std::vector<QString> events_;
};

// The same answer is seen in three ways by user 42: as its author, as a manager looking at the
// answer of user 9, and as an ordinary member looking at it. The question's author is user 8
// throughout, so only the answer's author can explain the difference.
TEST_F(AnswerMenuTest, TheAuthorDeletesAManagerDeletesAndReportsOthersReport) {
  answer_.author.userId = "42";
  EXPECT_EQ(labels(getAnswerShareItems(question_, answer_)), QStringList{"Delete"});
  answer_.author.userId = "9";
  manager_ = true;
  EXPECT_EQ(labels(getAnswerShareItems(question_, answer_)), (QStringList{"Delete", "Report"}));
  manager_ = false;
  EXPECT_EQ(labels(getAnswerShareItems(question_, answer_)), QStringList{"Report"});
}

TEST_F(AnswerMenuTest, DeletingAsksFirstAndTheReportNamesTheAnswersAuthor) {
  answer_.author.userId = "9";
  manager_ = true;
  int callbacks = 0;
  // A manager looking at another user's answer gets Delete at index 0 and Report at index 1; the
  // calls below rely on that order.
  const auto items = getAnswerShareItems(question_, answer_, [&] { ++callbacks; });
  korvella::testing::run([&] { return items[0].action(); });
  // With the choice turned to no, the second run adds only "confirm" to the list: no request and
  // no toast follow it.
  confirm_ = false;
  korvella::testing::run([&] { return items[0].action(); });
  korvella::testing::run([&] { return items[1].action(); });
  EXPECT_EQ(events_, (std::vector<QString>{"confirm", "delete qa q1 a1", "toast Delete successfully.", "confirm",
                                           "report qa c q1 a1 9"}));
  EXPECT_EQ(callbacks, 2);  // after each dialog, whatever the choice
  EXPECT_EQ(items[0].icon, 0xF194u);
  EXPECT_EQ(items[1].icon, 0xF27Bu);
}

// Flattens the entries to text so that one comparison covers order, divider and the dangerous
// flag: "-" stands for a divider and a trailing "!" for a dangerous entry.
TEST_F(AnswerMenuTest, TheDesktopMenuSharesFirstThenTheAnswerItems) {
  answer_.author.userId = "9";
  manager_ = true;
  provider::Container container;
  QStringList seen;
  for (const auto& e : getWebAnswerSharedItem(container, "https://share.example/q", question_, answer_))
    seen << (e.kind == AnswerWebEntry::Kind::divider ? QString("-") : e.label + (e.dangerous ? "!" : ""));
  EXPECT_EQ(seen, (QStringList{"Copy Link", "Share to Friend", "Share to Channel", "-", "Delete", "Report!"}));
}

}  // namespace
}  // namespace korvella::post

namespace korvella::app::post {
namespace {

// Friend 8 is deleted and drops out, so friend 9 moves up to index 1. Its nickname is empty, so
// the label falls back to the username "nine_u", while friend 7 keeps the nickname "Seven".
TEST(FriendPicker, DeletedAccountsAreLeftOutAndRowsAreNamedByTheDisplayName) {
  auto friendOf = [](const char* id, const char* nickname, const char* username, bool deleted) {
    bl::FriendInfo f;
    f.user.userId = id;
    f.user.nickname = nickname;
    f.user.username = username;
    f.user.accountDeleted = deleted;
    return f;
  };
  const auto items = friendItems({friendOf("7", "Seven", "seven_u", false), friendOf("8", "", "gone_u", true),
                                  friendOf("9", "", "nine_u", false)});
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].label, "Seven");
  EXPECT_EQ(items[0].value, QVariant("7"));
  EXPECT_EQ(items[1].label, "nine_u");
  EXPECT_EQ(items[1].view.value("kind"), QVariant("dm"));
}

}  // namespace
}  // namespace korvella::app::post
