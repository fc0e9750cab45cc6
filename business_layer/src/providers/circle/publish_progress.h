// Background publishing of a circle post or a question after its editor has
// closed. One state per draft key (the channel id, or the editor's own key
// for an edit): it reads the draft, uploads the media, sends the create or
// edit request, removes the draft on success and rewrites it with the
// uploaded addresses on failure. Meanwhile `progress` advances on a timer,
// held back by the uploads still to come, for the banner.
//
// A publication ends exactly once (`GlobalEventCirclePublish`), also when the
// banner's close button cancels it; the cancel reaches uploads, create and
// edit requests alike. The state keeps itself alive from its build until its
// banner has closed.
#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <QtCore/QTimer>

#include <qcoro/qcorotask.h>

#include "business_layer/src/storage/delta_extension.h"
#include "business_layer/src/storage/file_uploader.h"
#include "data_access_layer/src/models/content/post.h"
#include "provider/src/async.h"
#include "provider/src/observable.h"

namespace korvella {

// Changed in place; watchers are told after every change.
struct PostPublishProgress {
  std::string draftKey;
  std::optional<std::string> topicId;
  models::PostPtr postModel;  // for a question, the question copy once started
  double progress = 0;        // 0: not started
  std::optional<bool> isSuccess;
};

}  // namespace korvella

namespace korvella::bl {

using PublishProgressState = PostPublishProgress;
using PublishProgressPtr = std::shared_ptr<PublishProgressState>;

struct PublishTimings {
  std::chrono::milliseconds tick{100};
  std::chrono::milliseconds closeAfterSuccess{2000};
  std::chrono::milliseconds closeAfterFailure{1000};
};

class PublishProgress : public provider::AsyncNotifier<PublishProgressPtr> {
 public:
  // Keyed by the circle or question channel id.
  explicit PublishProgress(std::string channelId);
  ~PublishProgress() override;
  // Fails without a draft; the next use reads the draft again.
  QCoro::Task<PublishProgressPtr> build(provider::Ref& ref) override;

  // Fails only when the state cannot be built; a failed publication ends
  // with `isSuccess` false instead.
  // `draftKey`: where the editor kept the post, the channel id unless given.
  QCoro::Task<> startPublish(std::optional<std::string> topicId = std::nullopt, SourceResolver resolveLocalFile = {},
                             std::optional<std::string> draftKey = std::nullopt);
  QCoro::Task<> startQuestionPublish(std::optional<std::string> draftKey = std::nullopt);
  // The banner's close button: cancels a running publication.
  void stopPublish();

  // The step the next tick adds.
  double getAddProgress() const;
  // What the timer runs every tick; tests call it to step by hand.
  void tick();

  static PublishTimings& timings();

 private:
  // An ended state takes no new start; null until built.
  PublishProgressPtr begin(std::optional<std::string> topicId, bool storeTopic);
  void setFileNum(const std::vector<models::AttachmentPtr>& attachments, int extra);
  void endPublish(bool success);
  void closeSelf();
  void refresh();
  void updateChannel(const std::string& postId);
  QCoro::Task<PublishProgressPtr> built(std::optional<std::string> draftKey);
  QCoro::Task<> uploadAttachments(std::vector<models::AttachmentPtr> attachments, bool original);
  QCoro::Task<std::string> uploadRichText(const models::PostModel& post, SourceResolver resolveLocalFile);
  QCoro::Task<> saveDraft(std::string json);
  QCoro::Task<> removeDraft();
  dal::RequestOptions cancellable() const;

  std::string channelId_;
  std::string draftKey_;  // of the publication under way
  provider::KeepAliveLink keepAliveLink_;
  QTimer timer_;
  QTimer closeTimer_;
  StorageCancelToken cancelToken_;
  int fileNum_ = 1;
  int uploadFileNum_ = 0;
  bool ended_ = false;
  bool closed_ = false;  // the banner of the last publication has closed
  // Gone with the notifier: awaited work checks it before touching members.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

extern const provider::AsyncNotifierFamily<PublishProgress, std::string> publishProgressProvider;

// The banner flag of a key, created false when missing. Entries are never removed.
provider::ObservableValue<bool>& publishProgressShow(const std::string& key);
void togglePublishProgress(const std::string& key, bool value);
// Whether the banner of the key is showing; the publish buttons refuse a second editor meanwhile.
bool hasPostPublishing(const std::string& key);

// The editors' key of an edit: "<id>_edit_<post id>".
std::string publishEditKey(const std::string& channelId, const std::string& postId);

}  // namespace korvella::bl
