// A test fixture with the boxes of user "123" open in a private documents folder and a file-backed secure store.
// Header-only: a test that includes it links `boxes`.
#pragma once

#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>

#include <memory>

#include "boxes/src/boxes.h"
#include "boxes/src/secure_store.h"
#include "tools/testing/await.h"

namespace korvella::testing {

class OpenBoxesTest : public ::testing::Test {
 protected:
  QTemporaryDir docs, keys;

  void SetUp() override {
    auto& s = boxes::boxesSettings();
    s = boxes::BoxesSettings{};
    s.documentsFolder = docs.path();
    s.secureStore = std::make_shared<secure_store::FileSecureStore>(keys.path());
    await(boxes::openDatabase("123"));
  }
  void TearDown() override {
    if (boxes::Boxes::opened) await(boxes::Boxes::close());
  }
};

}  // namespace korvella::testing
