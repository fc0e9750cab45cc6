/*
 * Asks the service for one user at a time and, when it names a user, stores that user and moves
 * the router to the verification route. The state shown is text, error and busy flag, all
 * announced through the one changed signal. send() raises the flag and hands a detached coroutine
 * everything it needs; the coroutine returns to the object only after checking a shared life flag.
 */
#include "app/pages/web_pc/window/right/src/add_friend_lookup.h"

#include "app/routes/generated/app_routes.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/user/users_store.h"
#include "data_access_layer/src/api/account_api.h"
#include "data_access_layer/src/http/http_result.h"
#include "data_access_layer/src/http/http_setup.h"
#include "extensions/src/detached_task.h"
#include "extensions/src/logger.h"
#include "provider/src/provider.h"
#include "router/src/router.h"

namespace korvella::app::web_pc {

AddFriendLookup::AddFriendLookup(QObject* parent) : QObject(parent) {}
// The coroutine holds its own pointer to this flag, so it can still read false here after the
// object's memory is gone.
AddFriendLookup::~AddFriendLookup() { *alive_ = false; }

void AddFriendLookup::setText(const QString& text) {
  // The same text still gets through while an error shows, so that setting it again clears the
  // error.
  if (text == text_ && error_.isEmpty()) return;
  text_ = text;
  error_.clear();
  emit changed();
}

QString AddFriendLookup::ownUsername() const {
  provider::Container* c = provider::Container::root();
  if (!c) return {};
  const auto& user = c->read(bl::userProvider(bl::loggedInUserId()));
  return user ? QString::fromStdString(user->username) : QString();
}

void AddFriendLookup::send() {
  if (busy_) return;
  error_.clear();
  // Two blanks become empty in the desktop pane and stop at the check below; the portrait page
  // sends them.
  const QString name = portrait_ ? text_ : text_.trimmed();
  if (name.isEmpty()) {
    emit changed();
    return;
  }
  busy_ = true;
  emit changed();
  // The lambda captures nothing: its arguments are copied into the coroutine and outlive this
  // call.
  korvella::runDetached([](AddFriendLookup* self, std::shared_ptr<bool> alive, QString name,
                           bool replace) -> QCoro::Task<> {
    std::optional<models::UserStruct> user;
    QString refusal;
    try {
      const api::AccountApi api(dal::dio());
      auto result = co_await api.usersGetInfo(name.toStdString());
      if (!result.status)
        refusal = result.message;
      else if (result.data && !result.data->userId.empty())
        user = std::move(*result.data);
    } catch (const dal::HttpBusinessError& e) {
      refusal = e.message;
    } catch (const std::exception& e) {
      log::warning(std::string("add friend look-up failed: ") + e.what());  // no field error for these
    }
    // Must come before the first use of self.
    if (!*alive) co_return;  // the page has gone: nothing opens
    self->busy_ = false;
    self->error_ = refusal;
    emit self->changed();
    if (!user) co_return;
    provider::Container* c = provider::Container::root();
    router::Router* router = utils::rootRouter();
    if (!c || !router) co_return;
    c->notifier(bl::userProvider(user->userId)).insertUser(*user);
    routes::AddFriendVerificationRoute route;
    route.userId = QString::fromStdString(user->userId);
    route.from = routes::AddFriendFrom::usernameSearch;
    if (replace)
      route.pushReplacement(*router);
    else
      router->pushLocation(route.location(), route.extraValue());
  }(this, alive_, name, portrait_));
}

}  // namespace korvella::app::web_pc
