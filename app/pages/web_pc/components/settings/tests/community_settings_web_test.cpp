/*
 * Checks three pieces of logic behind the community settings pages: splitting an overview save
 * into its requests, wording invitation deadlines and suspension countdowns, and undoing an
 * optimistic change. The first two are plain calls on fixed values. The last runs a coroutine to
 * its end with a request that succeeds or throws, and watches which callbacks ran.
 */
#include <gtest/gtest.h>

#include "app/pages/web_pc/components/settings/src/community_settings_web.h"

#include <QtCore/QCoreApplication>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/http/http_result.h"
#include "data_access_layer/src/http/http_types.h"
#include "tools/testing/await.h"

namespace {

using korvella::Json;
using korvella::webpc::settings::inviteDeadline;
using korvella::webpc::settings::OptimisticRollbackUtils;
using korvella::webpc::settings::remainingSuspension;
using korvella::webpc::settings::splitOverviewSave;

TEST(OverviewSave, EachChangeGoesWhereItBelongs) {
  struct Case {
    const char* what;
    QVariantMap patch;
    bool canManage;
    Json prefs, community;
    bool uploadIcon, uploadBanner;
  };
  // The same path goes into the patch and into the call below, so the icon in the patch is
  // recognised as the newly picked file.
  const QString picked = QStringLiteral("/tmp/icon.png");
  // A deleted and a picked icon both put null in the community part; only the upload flag tells
  // them apart. Without the right to manage, name and icon are dropped and the notification level
  // still goes to the preferences.
  const Case cases[] = {
      {"the notification level alone updates only the preferences",
       {{"community_notification", 1}}, true, Json{{"community_notification", 1}}, Json::object(), false, false},
      {"a deleted icon is sent as null", {{"icon", QVariant()}}, true, Json::object(), Json{{"icon", nullptr}}, false,
       false},
      {"a picked icon is uploaded first", {{"icon", picked}}, true, Json::object(), Json{{"icon", nullptr}}, true, false},
      {"a picked banner is uploaded first", {{"banner_image", QStringLiteral("/tmp/b.png")}}, true, Json::object(),
       Json{{"banner_image", nullptr}}, false, true},
      {"plain fields keep their JSON types",
       {{"name", QStringLiteral("New")}, {"flags", 68.0}, {"send_random_welcome_msg", false}}, true, Json::object(),
       Json{{"flags", 68}, {"name", "New"}, {"send_random_welcome_msg", false}}, false, false},
      {"without the right to manage only the member's own level is kept",
       {{"name", QStringLiteral("New")}, {"icon", QVariant()}, {"community_notification", 2}}, false,
       Json{{"community_notification", 2}}, Json::object(), false, false},
  };
  for (const auto& c : cases) {
    const auto out = splitOverviewSave(c.patch, c.canManage, picked, QStringLiteral("/tmp/b.png"));
    EXPECT_EQ(out.prefs, c.prefs) << c.what;
    EXPECT_EQ(out.community, c.community) << c.what;
    EXPECT_EQ(out.uploadIcon, c.uploadIcon) << c.what;
    EXPECT_EQ(out.uploadBanner, c.uploadBanner) << c.what;
  }
}

TEST(Invitations, DeadlineAndRemainingTime) {
  const QLocale en(QLocale::English, QLocale::UnitedStates);
  // An age of 0 means no expiry, whatever the second argument holds.
  EXPECT_EQ(inviteDeadline(0, 1800000000, en), "never");
  // Noon is far enough from midnight that an hour more still falls on March 5.
  const qint64 at = QDateTime(QDate(2027, 3, 5), QTime(12, 0)).toSecsSinceEpoch();
  EXPECT_EQ(inviteDeadline(3600, at, en), "Mar 5, 2027");
  const QDateTime now(QDate(2027, 1, 1), QTime(10, 0));
  // Hours are padded to two digits, and a day field appears in front only once a full 24 hours
  // remain.
  EXPECT_EQ(remainingSuspension(now.addSecs(4 * 3600), now), "04:00:00");
  EXPECT_EQ(remainingSuspension(now.addSecs(24 * 3600), now), "1:00:00:00");
  // Over or in the past: nothing to count.
  EXPECT_EQ(remainingSuspension(now, now), "");
  EXPECT_EQ(remainingSuspension(now.addSecs(-5), now), "");
}

// The switch's optimistic change: a transport failure puts the old value back, a refusal is passed on as it is.
TEST(Invitations, OptimisticChangeRollsBackOnlyOnTransportFailures) {
  struct Case {
    const char* what;
    int failure;  // 0 none, 1 transport, 2 refusal
    bool rolledBack, raised;
  } cases[] = {{"success", 0, false, false}, {"transport", 1, true, false}, {"refusal", 2, false, true}};
  for (const auto& c : cases) {
    bool value = false, rolledBack = false, raised = false;
    auto request = [failure = c.failure]() -> QCoro::Task<> {
      if (failure == 1)
        throw korvella::dal::HttpError(korvella::dal::HttpErrorType::connectionError, {}, QStringLiteral("reset"));
      if (failure == 2) throw korvella::dal::HttpBusinessError(QStringLiteral("no"), 1012);
      // This makes the lambda a coroutine, so the throws above surface when the task is awaited,
      // not when request is called.
      co_return;
    };
    try {
      korvella::testing::await(OptimisticRollbackUtils::run(
          [&] {
            // The old value must be read before the change, since this return value is what the
            // rollback receives.
            const QVariant was = value;
            value = true;
            return was;
          },
          request,
          [&](const QVariant& was) {
            rolledBack = true;
            value = was.toBool();
          }));
    } catch (const korvella::dal::HttpBusinessError&) {
      raised = true;
    }
    EXPECT_EQ(rolledBack, c.rolledBack) << c.what;
    EXPECT_EQ(raised, c.raised) << c.what;
    // After a refusal the new value stays, as after success; only a rollback brings back false.
    EXPECT_EQ(value, !c.rolledBack) << c.what;
  }
}

}  // namespace
