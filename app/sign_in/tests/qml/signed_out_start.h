// The fresh start every signed-out screen test begins from: no account remembered, the stores closed, the home
// folder emptied, and a new secret store in it.
#pragma once

#include <QtCore/QDir>
#include <QtCore/QString>

#include <memory>

#include <qcoro/qcorotask.h>

#include "boxes/src/boxes.h"
#include "boxes/src/secure_store.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/user/login_state.h"
#include "data_access_layer/src/database/app_database.h"
#include "data_access_layer/src/http/preferences.h"

namespace korvella::testing {

inline std::shared_ptr<secure_store::FileSecureStore> signedOutStart(const QString& homePath) {
  bl::loggedInUser().setValue({});
  QCoro::waitFor(bl::flushLoggedInUserWrites());
  if (db::currentDatabasePointer()) QCoro::waitFor(db::currentDatabase().close());
  QCoro::waitFor(boxes::Boxes::close());
  QDir(homePath).removeRecursively();
  QDir().mkpath(homePath);
  dal::Preferences::loadFrom({});
  auto secrets = std::make_shared<secure_store::FileSecureStore>(secure_store::FileSecureStore::defaultFolder());
  secure_store::setDefaultSecureStore(secrets);
  bl::accountHooks() = bl::AccountHooks{};
  bl::accountHooks().destroySocket = [] {};
  return secrets;
}

}  // namespace korvella::testing
