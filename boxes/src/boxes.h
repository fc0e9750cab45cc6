// The signed-in user's key-value boxes: fifteen named boxes in the folder
// documents/korvella/<user id>-1, held in process-wide fields.
//
// Recovery: a box whose file cannot be read is recreated empty on its own;
// the other boxes keep their data. The preferences box "user-prefs-2" holds
// the keys of encrypted conversations: it is encrypted at rest under a random
// 256-bit key kept in the secure credential store, it is never deleted because
// another box failed, and an unreadable one is kept beside the new one as
// "user-prefs-2.box.unreadable". A box that cannot be opened even after that
// (or whose file may not be touched: a held lock, an unanswered secure store)
// is reported and kept in memory only for this run.
#pragma once

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <qcoro/qcorotask.h>

#include "boxes/src/box_adapters.h"
#include "boxes/src/box_store.h"
#include "boxes/src/secure_store.h"
#include "data_access_layer/src/models/message.h"

namespace korvella::boxes {

struct BoxesSettings {
  QString documentsFolder;  // empty: the platform's documents folder
  std::shared_ptr<secure_store::SecureStore> secureStore;  // empty: the default secure store
  std::string appVersion;   // version "+" build; empty: this build's
  // Moves the old "user-prefs-2" files from documents/<user id>-1; empty: nothing to move.
  std::function<QCoro::Task<>(std::string userId)> migrateFromVersion14;
  size_t compactMinDead = 64;
};
BoxesSettings& boxesSettings();

// What openDatabase had to do beyond opening.
struct OpenReport {
  std::vector<std::string> recreated;  // unreadable, recreated empty
  std::vector<std::string> failed;     // kept in memory only for this run
};

// The fifteen box names, in opening order.
const std::vector<std::string>& boxNames();

// True for a non-empty string of ASCII decimal digits.
bool isValidUserId(std::string_view userId);
// documents/korvella/<user id>-1; std::invalid_argument unless the id is decimal digits.
QString boxFolderFor(const std::string& userId);
// The secure-store entry holding the key of "user-prefs-2".
QString preferencesKeyEntry(const std::string& userId);

class Boxes {
 public:
  static inline TypedBox<bool> channelCategoryCollapse;
  static inline TypedBox<BoxValue> userPrefs;
  static inline TypedBox<std::string> lastSelectedChannels;
  static inline TypedBox<ReadStateStruct> readState;
  static inline TypedBox<LastMessageState> lastMessageStates;
  static inline TypedBox<std::string> eventCalendarExposed;
  static inline TypedBox<BigInt> lastMessageId;
  static inline TypedBox<int64_t> communityCounts;
  static inline TypedBox<bool> unreadAudioMessages;
  static inline TypedBox<UserRemarkStruct> userRemarks;
  static inline TypedBox<int64_t> lastSendMessageTime;
  static inline TypedBox<std::string> lastCallChannels;
  static inline TypedBox<SearchKeyModel> searchKeys;
  static inline TypedBox<std::vector<std::string>> noticePublishTip;
  static inline TypedBox<PendingDestructRead> pendingDestructReads;

  // True while the current user's boxes are open.
  static inline bool opened = false;

  // Closes every box (together, awaited), then clears `opened`.
  static QCoro::Task<> close();
  // Deletes every open box from disk (awaited), then clears `opened`.
  static QCoro::Task<> deleteFromDisk();

  static BoxStore* store();
  static std::string userId();

 private:
  friend QCoro::Task<OpenReport> openDatabase(std::string userId);
};

// Opens the boxes of `userId`, merges the old preferences, sets Boxes::opened
// and runs the version check. The move of step one and the version check
// pass their failures on; a box that fails is recovered as described above.
QCoro::Task<OpenReport> openDatabase(std::string userId);

// Deletes "dmListTime" and "needUpdateDmIdList" when "appVersion" is not this
// build's, then stores this build's.
QCoro::Task<> checkAppVersion();

// One-time move of the old "last-messages" text box into "last-message-state"
// through `setMessage`, only while the new box is empty. Failures end it silently.
QCoro::Task<> migrateLastMessageState(
    std::function<void(const std::string& channelId, const models::MessagePtr& message)> setMessage);

}  // namespace korvella::boxes
