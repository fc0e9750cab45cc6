// The activity being written on the creation or editing screen: a draft
// record changed by one setter per input, checked by `validate`, and sent by
// `publishEvent` or `updateEvent`, which upload a picked cover first and then
// make the channel's lists and calendar exposure load again. A problem found
// by `validate` is raised as a business error (code -1) before any upload.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QtCore/QDateTime>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/models/content/activity.h"
#include "provider/src/provider.h"

namespace korvella::bl {

using models::ActivityModel;
using models::ActivityType;

QDateTime defaultStartTime(const QDateTime& time);  // time + 5 minutes
// An address with a scheme of http or https and a host.
bool isValidLink(const QString& text);

class ActivityCreate : public provider::Notifier<ActivityModel> {
 public:
  ActivityModel build(provider::Ref& ref) override;

  void setTitle(std::string title);
  void setDescription(std::string description);
  void setTarget(std::string target);
  void setLocationType(ActivityType type);
  void setLocalCoverFile(std::optional<QString> file);
  // A start past the end moves the end to 48 hours after it.
  void setStartTime(QDateTime start);
  // An end before the start becomes one hour after the start.
  void setEndTime(QDateTime end);

  // The first problem's message, or none.
  std::optional<QString> validate(bool allowPastStartTime = false);
  QCoro::Task<models::ActivityCreatResult> publishEvent(std::string channelId);
  QCoro::Task<ActivityModel> updateEvent(std::string activityId, std::string channelId);
  // The edited activity, else the saved draft of `draftKey`, else the current draft.
  QCoro::Task<ActivityModel> resolveInitialState(std::string draftKey, std::optional<ActivityModel> editing);

  // The request body for the channel.
  models::ActivityCreatBody body(const std::string& channelId) const;

  // The clock the draft reads; tests set it.
  static std::function<QDateTime()>& clock();

 private:
  void change(const ActivityModel::Changes& c) { setState(state().copyWith(c)); }
  QCoro::Task<> uploadCover();
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

extern const provider::NotifierProvider<ActivityCreate> activityCreateProvider;
// The screens' name for the same provider.
inline const provider::NotifierProvider<ActivityCreate>& creatEventProvider = activityCreateProvider;

}  // namespace korvella::bl
