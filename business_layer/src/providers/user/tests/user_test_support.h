// What the user-state tests share: user 42's SQL database in a private folder, with nothing preloaded.
#pragma once

#include <QtCore/QString>

#include <memory>

#include "business_layer/src/providers/logged_in_user.h"
#include "data_access_layer/src/database/app_database.h"
#include "data_access_layer/src/database/preloader.h"

namespace korvella::bl::testing {

inline void openDatabaseOf42(const QString& folder) {
  db::databaseSettings().folder = folder;
  db::databaseSettings().supportFolder = folder;
  db::databaseSettings().documentsFolder = folder;
  db::AppDatabase::defaults("42");
  db::Preloader::users.clear();
}

inline void signInAs42() {
  auto me = std::make_shared<api::LoggedInUser>();
  me->userId = "42";
  loggedInUser().setValue({me});
}

}  // namespace korvella::bl::testing
