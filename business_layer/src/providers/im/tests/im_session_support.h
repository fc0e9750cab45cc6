// What screen tests of conversations share: user 42 signed in with the fake's token "token-42", its boxes and SQL
// database in private folders, and the message store links installed on the root container.
#pragma once

#include <QtCore/QString>

#include <memory>

#include "boxes/src/boxes.h"
#include "boxes/src/secure_store.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/message_text/message_text.h"
#include "business_layer/src/providers/store_links.h"
#include "business_layer/src/providers/user/tests/user_test_support.h"
#include "data_access_layer/src/http/http_setup.h"
#include "provider/src/provider.h"
#include "tools/testing/await.h"

namespace korvella::bl::testing {

inline void openImSessionOf42(const QString& folder, const QString& keys, provider::Container& root) {
  auto& s = boxes::boxesSettings();
  s.documentsFolder = folder;
  s.secureStore = std::make_shared<secure_store::FileSecureStore>(keys);
  korvella::testing::await(boxes::openDatabase("42"));
  openDatabaseOf42(folder);
  signInAs42();
  dal::setAuthorization(QStringLiteral("token-42"));
  provider::Container::setRoot(&root);
  installImStoreLinks(root);
  installMessageTextLink(root);
}

}  // namespace korvella::bl::testing
