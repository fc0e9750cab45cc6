/*
 * Gathers what the dialog has chosen and, on submit(), uploads the picture if there is one and
 * then creates the group with the address that came back. The work runs in a detached coroutine
 * that can outlive the form, so it takes copies of the choices and touches the form only after
 * checking the `alive_` token. `submitting_` and `created_` together keep a second creation from
 * starting.
 */
#include "app/pages/web_pc/page/group/group_create_web.h"

#include <exception>
#include <optional>
#include <stdexcept>

#include "app/components/design/src/form_resource.h"
#include "app/extension/form_resources.h"
#include "app/pages/chat/group_chat/src/group_create.h"
#include "app/pages/chat/group_chat/src/group_pick_rules.h"
#include "app/routes/generated/app_routes.h"
#include "app/routes/src/navigation_helpers.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/utils/small_utils.h"
#include "extensions/src/detached_task.h"
#include "extensions/src/logger.h"
#include "kvl_design/src/components/toast/toast.h"
#include "router/src/router.h"

namespace korvella::app::friends {

api::CreateGroupBody groupCreateWebBody(const std::vector<std::string>& selection, bool isPrivate, const QString& name,
                                        const QString& icon) {
  api::CreateGroupBody body = chat::createGroupBody(selection, isPrivate);
  const QString trimmed = name.trimmed();
  // A name of spaces only counts as none: "  Team " is sent as "Team", "   " leaves the body's
  // name as createGroupBody() made it.
  if (!trimmed.isEmpty()) body.name = trimmed.toStdString();
  if (!icon.isEmpty()) body.icon = icon.toStdString();
  return body;
}

GroupCreateWebForm::GroupCreateWebForm(QObject* parent) : QObject(parent) {}

GroupCreateWebForm::~GroupCreateWebForm() { *alive_ = false; }

QObject* GroupCreateWebForm::picker() const { return picker_; }

void GroupCreateWebForm::setPicker(QObject* picker) {
  auto* p = qobject_cast<chat::GroupCreatePicker*>(picker);
  if (p == picker_) return;
  picker_ = p;
  emit changed();
}

void GroupCreateWebForm::setPageKey(const QString& key) {
  if (key == pageKey_) return;
  pageKey_ = key;
  // The picker must be set before the key, as the route's users are handed over only here and the
  // same key again returns early. An entry of another route type gives a null any_cast and is
  // passed over.
  if (auto* router = ::korvella::utils::rootRouter())
    for (const auto& entry : router->configuration())
      if (entry.pageKey == key)
        if (const auto* r = std::any_cast<routes::GroupCreateWebRoute>(&entry.match.route))
          if (r->extra && picker_) picker_->setSelectIds(*r->extra);
  emit changed();
}

void GroupCreateWebForm::setName(const QString& name) {
  if (name == name_) return;
  name_ = name;
  emit changed();
}

void GroupCreateWebForm::setAvatarFile(const QString& file) {
  if (file == avatarFile_) return;
  avatarFile_ = file;
  emit changed();
}

void GroupCreateWebForm::setSubmitting(bool on) {
  if (on == submitting_) return;
  submitting_ = on;
  emit changed();
}

void GroupCreateWebForm::pickAvatar() {
  std::weak_ptr<bool> alive = alive_;
  components::ImagePickerExtension::pickAndCropFile(1.0, [this, alive](std::optional<QString> file) {
    // The answer can come after the form is gone, so the token is checked before `this` is used.
    if (alive.expired() || !file || file->isEmpty()) return;
    setAvatarFile(*file);
  });
}

void GroupCreateWebForm::submit() {
  // Nothing resets `created_`, so once the group exists further submits do nothing, while a failed
  // attempt clears `submitting_` and can be repeated.
  if (!picker_ || submitting_ || created_ || picker_->selection().empty()) return;
  setSubmitting(true);
  std::weak_ptr<bool> alive = alive_;
  // The lambda captures nothing on purpose: parameters are copied into the coroutine's frame,
  // whereas captures would die with the temporary lambda at the first suspension. Later edits of
  // the form do not reach a running submit either.
  korvella::runDetached([](GroupCreateWebForm* self, std::weak_ptr<bool> alive, std::vector<std::string> selection,
                           bool isPrivate, QString name, QString avatar) -> QCoro::Task<> {
    bool uploading = !avatar.isEmpty();
    try {
      QString icon;
      if (uploading) {
        auto upload =
            extension::uploadFormResource(components::FormResourceValue::local(avatar), bl::UploadPath::avatar);
        icon = co_await std::move(upload);
        if (icon.isEmpty()) throw std::runtime_error("the picture was not uploaded");
      }
      // From here on an exception belongs to the creation, and the catch below must not report it
      // as a failed upload.
      uploading = false;
      auto flow = chat::createGroup(
          groupCreateWebBody(selection, isPrivate, name, icon),
          [] {
            if (auto* router = ::korvella::utils::rootRouter()) routes::backHomeOrRoute(*router);
          },
          [self, alive] {
            if (!alive.expired()) self->created_ = true;
          });
      co_await std::move(flow);
    } catch (const std::exception& e) {
      log::error(std::string("createGroup error: ") + e.what());
      // The service's refusal was toasted by the creation; a failed upload has nobody else to tell the user.
      if (uploading) design::Toast::instance()->error(l10n::tr().groupWebUploadFailed());
      if (!alive.expired()) self->setSubmitting(false);
    }
  }(this, alive, picker_->selection(), picker_->isPrivate(), name_, avatarFile_));
}

}  // namespace korvella::app::friends
