/*
 * Holds the editable form of a group's settings page and sends its changes to the service. Setting
 * the channel id binds the live record and takes a snapshot of the role and the name; the form is
 * then judged against that snapshot, while the displayed name, icon, invite mode and badge keep
 * following the record. Edits pass through validate, and save uploads a picked picture, updates
 * the group and then the conversation store, in that order. The invite mode is sent on its own,
 * outside the form. Work that outlives the page is guarded by weak copies of alive_.
 */
#include "app/pages/chat/group_admin/src/group_settings.h"

#include <stdexcept>

#include "app/components/design/src/form_resource.h"
#include "app/extension/form_resources.h"
#include "app/pages/chat/group/src/group_quit.h"
#include "app/pages/chat/group/src/group_record.h"
#include "app/pages/chat/group_admin/src/group_admin_links.h"
#include "business_layer/src/extensions/channel_extension.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/utils/api_future.h"
#include "data_access_layer/src/api/dm_api.h"
#include "data_access_layer/src/http/http_setup.h"
#include "extensions/src/logger.h"
#include "kvl_design/src/components/toast/toast.h"
#include "provider/src/provider.h"
#include "extensions/src/detached_task.h"

namespace korvella::chat {

// Adds nothing to GroupRecord; it gives the class a type of its own to hold by pointer. The
// constructor and destructor need it complete, so they stay below it.
struct GroupChatSettingsLink : GroupRecord {};


GroupChatSettings::GroupChatSettings(QObject* parent)
    : QObject(parent), link_(std::make_unique<GroupChatSettingsLink>()) {}

GroupChatSettings::~GroupChatSettings() { *alive_ = false; }

void GroupChatSettings::setChannelId(const QString& id) {
  if (id == channelId_) return;
  channelId_ = id;
  emit channelIdChanged();
  // A later change of the record (another admin renamed it) redraws the page but keeps the form and the role.
  link_->follow(id, [this] { emit groupChanged(); });
  // Read after follow, which binds the record. If there is none, both role flags are false and the
  // name is empty, so canSave refuses.
  const auto& g = link_->group;
  isOwner_ = g && bl::dm_ext::isOwner(*g);
  isOwnerOrAdmin_ = g && bl::dm_ext::isOwnerOrAdmin(*g);
  initialName_ = g && g->name ? QString::fromStdString(*g->name) : QString();
  name_ = initialName_;
  pickedFile_.clear();
  validate();
  emit groupChanged();
}

bool GroupChatSettings::present() const { return link_->group.has_value(); }

// The role is the one taken when the channel was set, whereas the avatar members come from the
// record as it is now.
GroupSettingsRows GroupChatSettings::rows() const {
  if (!link_->group) return {};
  return groupSettingsRows(isOwner_, isOwnerOrAdmin_, link_->group->avatarMembers);
}

QString GroupChatSettings::groupName() const {
  return link_->group && link_->group->name ? QString::fromStdString(*link_->group->name) : QString();
}
QString GroupChatSettings::groupIcon() const {
  return link_->group && link_->group->icon ? QString::fromStdString(*link_->group->icon) : QString();
}
QStringList GroupChatSettings::avatarMembers() const {
  QStringList out;
  if (link_->group && link_->group->avatarMembers)
    for (const auto& m : *link_->group->avatarMembers) out << QString::fromStdString(m);
  return out;
}
bool GroupChatSettings::favorited() const { return link_->group && bl::dm_ext::isFavorited(*link_->group); }
QString GroupChatSettings::inviteModeText() const {
  return link_->group ? inviteModeLabel(link_->group->inviteMode) : QString();
}
QString GroupChatSettings::applyBadge() const {
  return link_->group ? applyBadgeText(link_->group->applyCount) : QString();
}

// Without a record this reports the value of InviteMode::all, so the result alone does not tell
// whether a group is present.
int GroupChatSettings::inviteMode() const {
  return int(models::inviteModeValue(link_->group ? link_->group->inviteMode : models::InviteMode::all));
}

void GroupChatSettings::reset() {
  name_ = initialName_;
  pickedFile_.clear();
  validate();
}

// Ignores a value equal to the current one and any call while an earlier change is under way. A
// refused request comes back from setInviteMode as false, not as an exception, so the busy flag is
// lowered after it too.
void GroupChatSettings::updateInviteMode(int wireValue) {
  if (!isOwnerOrAdmin_ || inviteBusy_ || !link_->group || wireValue == inviteMode()) return;
  inviteBusy_ = true;
  emit inviteBusyChanged();
  std::weak_ptr<bool> alive = alive_;
  korvella::runDetached([](GroupChatSettings* self, std::weak_ptr<bool> alive, int value) -> QCoro::Task<> {
    auto sending = self->setInviteMode(models::inviteModeFromValue(value));
    co_await std::move(sending);
    if (alive.expired()) co_return;
    self->inviteBusy_ = false;
    emit self->inviteBusyChanged();
  }(this, alive, wireValue));
}

void GroupChatSettings::setName(const QString& name) {
  if (name == name_) return;
  name_ = name;
  validate();
}

void GroupChatSettings::setPickedFile(const QString& file) {
  if (file == pickedFile_) return;
  pickedFile_ = file;
  validate();
}

// The one place that recomputes the name's error and announces the form. Code that changes name_,
// pickedFile_ or initialName_ calls it afterwards, since canSave depends on them all.
void GroupChatSettings::validate() {
  nameError_ = groupNameError(name_);
  emit formChanged();
}

// Needs a valid name even if only the picture changed. With the initial name "Team", an unchanged
// form gives false, a picked file gives true, and a rejected new name gives false with or without
// a file.
bool GroupChatSettings::canSave() const {
  return isOwnerOrAdmin_ && !saving_ && nameError_.isEmpty() && (name_ != initialName_ || !pickedFile_.isEmpty());
}

// The picked file only enters the form here; it is uploaded when the form is saved.
void GroupChatSettings::pickAvatar() {
  if (!isOwnerOrAdmin_) return;
  std::weak_ptr<bool> alive = alive_;
  components::ImagePickerExtension::pickAndCropFile(1.0, [this, alive](std::optional<QString> file) {
    if (alive.expired() || !file || file->isEmpty()) return;  // a cancelled pick changes nothing
    setPickedFile(*file);
  });
}

void GroupChatSettings::save() {
  if (!canSave()) return;
  std::weak_ptr<bool> alive = alive_;
  [](GroupChatSettings* self, std::weak_ptr<bool> alive) -> QCoro::Task<> {
    const bool ok = co_await self->onSave();
    if (ok && !alive.expired()) emit self->saved();
  }(this, alive);
}

// Tests canSave itself, so a direct call obeys the same rule as save. Raising saving_ makes
// canSave false, which turns away a second save during the first.
QCoro::Task<bool> GroupChatSettings::onSave() {
  if (!canSave()) co_return false;
  saving_ = true;
  emit formChanged();
  std::weak_ptr<bool> alive = alive_;
  // From here to the alive check below, only local copies are used. The upload, the update and the
  // store change can therefore go on after the page has closed.
  const std::string channelId = channelId_.toStdString();
  // A value left empty means that the field was not changed.
  std::optional<std::string> name, icon;
  if (name_ != initialName_) name = name_.toStdString();
  const QString picked = pickedFile_;
  // uploaded starts true when there is no picture to send, so the catch block reports a failed
  // upload only if one was attempted and did not finish.
  bool ok = false, uploaded = picked.isEmpty();
  try {
    if (!picked.isEmpty()) {
      auto uploading =
          extension::uploadFormResource(components::FormResourceValue::local(picked), bl::UploadPath::avatar);
      icon = (co_await std::move(uploading)).toStdString();
      // An empty address counts as a failed upload. Thrown while uploaded is still false, it gets
      // the upload message and the group is not updated.
      if (icon->empty()) throw std::runtime_error("the picture was not uploaded");
      uploaded = true;
    }
    const api::DmApi api(dal::dio());
    co_await bl::toastErrorStatus(api.updateGroup(channelId, groupSettingsPatch(channelId, name, icon)));
    design::Toast::instance()->success(l10n::tr().groupSettingsSaved());
    // The store changes only after the service accepted the update, so a refusal leaves the shown
    // record alone.
    if (auto* root = provider::Container::root()) {
      bl::Dms::GroupChatChanges changes;
      changes.name = name;
      changes.icon = icon;
      co_await root->notifier(bl::dmsProvider).modifyGroupChat(channelId, std::move(changes));
    }
    ok = true;
  } catch (const std::exception& e) {
    log::error(std::string("d-aze updateGroup error: ") + e.what());
    // A refusal of the change was toasted on its way; a failed upload has nobody else to tell the user.
    if (!uploaded) design::Toast::instance()->error(l10n::tr().groupWebUploadFailed());
  }
  if (alive.expired()) co_return ok;
  saving_ = false;
  if (ok) {
    // What was saved is the form's new starting point.
    initialName_ = name_;
    pickedFile_.clear();
  }
  // Also announces that saving_ has fallen, after success and failure alike.
  validate();
  co_return ok;
}

void GroupChatSettings::chooseInviteMode() {
  if (!isOwnerOrAdmin_) return;
  std::weak_ptr<bool> alive = alive_;
  korvella::runDetached([](GroupChatSettings* self, std::weak_ptr<bool> alive) -> QCoro::Task<> {
    const auto& tr = l10n::tr();
    using models::InviteMode;
    std::vector<OptionItem> options{
        {tr.groupInviteModeAll(), models::inviteModeValue(InviteMode::all)},
        {tr.groupInviteModeOwnerConfirm(), models::inviteModeValue(InviteMode::ownerConfirm)},
        {tr.groupInviteModeOnlyOwner(), models::inviteModeValue(InviteMode::onlyOwner)}};
    auto asked = showOptionsSheet(std::move(options), std::nullopt, tr.groupSettingsWhoCanInvite());
    const std::optional<QVariant> chosen = co_await std::move(asked);
    // A dismissed sheet gives no value and changes nothing. The page may have closed while the
    // sheet was open, so alive is tested before self is used.
    if (!chosen || !chosen->isValid() || alive.expired()) co_return;
    auto sending = self->setInviteMode(models::inviteModeFromValue(chosen->toLongLong()));
    co_await std::move(sending);
  }(this, alive));
}

// Returns false when the request fails and leaves the store as it was. After the first wait it
// uses no member, so it can finish without the page.
QCoro::Task<bool> GroupChatSettings::setInviteMode(models::InviteMode mode) {
  const std::string channelId = channelId_.toStdString();
  try {
    // The mode already set is sent too: the service is the judge of what holds.
    const api::DmApi api(dal::dio());
    const nlohmann::json body{{"invite_mode", models::inviteModeValue(mode)}};
    co_await bl::toastErrorStatus(api.updateGroup(channelId, body));
  } catch (const std::exception&) {
    co_return false;
  }
  if (auto* root = provider::Container::root()) {
    bl::Dms::GroupChatChanges changes;
    changes.inviteMode = mode;
    co_await root->notifier(bl::dmsProvider).modifyGroupChat(channelId, std::move(changes));
  }
  co_return true;
}

// Asks for the opposite of what the record shows now. The task belongs to the store and does not
// use this object, so it needs no alive check.
void GroupChatSettings::toggleFavorite() {
  auto* root = provider::Container::root();
  if (!root || !link_->group) return;
  korvella::runDetached(root->notifier(bl::dmsProvider).favorite(channelId_.toStdString(), !favorited()));
}

void GroupChatSettings::quitOrDisband(bool isDisband) {
  if (busy_) return;  // one leave or disband flow at a time
  busy_ = true;
  std::weak_ptr<bool> alive = alive_;
  [](GroupChatSettings* self, std::weak_ptr<bool> alive, std::string id, bool disband) -> QCoro::Task<> {
    // The exception ends here so that busy_ is lowered on failure too; left raised, it would block
    // every later attempt on this page.
    try {
      auto flow = quitOrDisbandGroupChat(std::move(id), disband);
      co_await std::move(flow);
    } catch (const std::exception&) {
    }
    if (!alive.expired()) self->busy_ = false;
  }(this, alive, channelId_.toStdString(), isDisband);
}

void GroupChatSettings::report() const { openGroupReport(channelId_.toStdString()); }
void GroupChatSettings::openInviteManagement() const { showGroupChatInvites(channelId_.toStdString()); }
void GroupChatSettings::openPins() const { openGroupPins(channelId_.toStdString()); }
void GroupChatSettings::openAdmins() const { showGroupChatAdmins(channelId_.toStdString()); }
void GroupChatSettings::openApplications() const { showGroupChatApplications(channelId_.toStdString()); }

}  // namespace korvella::chat
