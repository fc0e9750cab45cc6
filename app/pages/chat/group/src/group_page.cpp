#include "app/pages/chat/group/src/group_page.h"

#include "app/pages/chat/group/src/group_quit.h"
#include "business_layer/src/global/global_selection.h"
#include "business_layer/src/global_events/global_event_records.h"
#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/global_events/group_chat_operate_type.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/utils/api_future.h"

namespace korvella::chat {
namespace {

// The store reports a group that is gone as a quit event, which the page already acts on; any other failure
// leaves the page on what the store holds.
QCoro::Task<> refreshGroup(std::string channelId) {
  auto* root = provider::Container::root();
  if (!root) co_return;
  try {
    auto request = root->notifier(bl::dmsProvider).getGroupChatInfo(std::move(channelId));
    co_await std::move(request);
  } catch (const std::exception&) {
  }
}

}  // namespace

struct GroupChatPageLink {
  GlobalEventSubscription operate;
};

GroupChatPageState::GroupChatPageState(QObject* parent)
    : QObject(parent), link_(std::make_unique<GroupChatPageLink>()) {}

GroupChatPageState::~GroupChatPageState() { stop(); }

void GroupChatPageState::setChannelId(const QString& id) {
  if (id == channelId_) return;
  stop();
  channelId_ = id;
  emit channelIdChanged();
  if (active_) start();
}

void GroupChatPageState::setActive(bool on) {
  if (on == active_) return;
  active_ = on;
  emit activeChanged();
  if (on)
    start();
  else
    stop();
}

void GroupChatPageState::start() {
  if (running_ || channelId_.isEmpty()) return;
  running_ = true;
  bl::openedDirectMessageChannelId() = channelId_;
  const std::string id = channelId_.toStdString();
  link_->operate = GlobalEvents::instance().subscribe<GlobalEventGroupChatOperate>(
      this, [this, id](const GlobalEventGroupChatOperate& e) {
        if (e.channelId != id) return;
        if (e.operation != GroupChatOperateType::quit && e.operation != GroupChatOperateType::disband) return;
        if (e.userId.value_or(std::string()) != bl::loggedInUserId()) return;
        if (e.notice && !QString::fromStdString(*e.notice).trimmed().isEmpty())
          if (const auto& toast = bl::toastFunc()) toast(QString::fromStdString(*e.notice));
        emit closeRequested();
        groupBackHome();
        // Beside the desktop's lists the pane shows the selected conversation: a group that is left must not stay
        // selected (queued, as dropping it may destroy this page).
        deselectConversation(QString::fromStdString(id));
      });
  [](QCoro::Task<> t) -> QCoro::Task<> { co_await std::move(t); }(refreshGroup(id));
}

void GroupChatPageState::stop() {
  if (!running_) return;
  running_ = false;
  link_->operate.cancel();
  // Only while it still names this group: a conversation opened over it keeps its mark.
  auto& open = bl::openedDirectMessageChannelId();
  if (open == std::optional<QString>(channelId_)) open.reset();
}

}  // namespace korvella::chat
