/*
 * Finds or requests the translation of one message and keeps a build from overwriting what the
 * user did meanwhile. The build looks in the database first and asks the service when the channel
 * translates automatically and the key allows it. User calls can run while a build is suspended:
 * requests_ tells the build that something newer happened, userCalls_ that it is still happening.
 * Such a build queues itself in waitingBuilds_ and ends with the state those calls leave.
 */
#include "business_layer/src/providers/im/channel/translation.h"

#include <mutex>
#include <unordered_map>
#include <utility>

#include <QtCore/QRegularExpression>

#include "business_layer/src/providers/cache_for.h"
#include "business_layer/src/providers/preferences/user_channel_prefs.h"
#include "business_layer/src/providers/store_links.h"
#include "business_layer/src/utils/text_utils.h"
#include "data_access_layer/src/api/message_api.h"
#include "data_access_layer/src/database/app_database.h"
#include "data_access_layer/src/database/dao/translation_dao.h"
#include "data_access_layer/src/http/http_result.h"
#include "data_access_layer/src/http/http_setup.h"
#include "extensions/src/logger.h"

namespace korvella::bl {

const provider::AsyncNotifierFamily<Translation, TranslationKey> translationProvider{"translationProvider"};

const std::shared_ptr<const std::string>& KeyText::empty() {
  static const auto none = std::make_shared<const std::string>();
  return none;
}

// Keys made from one long text share one string. The table holds weak pointers, so a text is freed
// with its last key, and dead entries are dropped during the walk.
KeyText KeyText::of(const std::string& text) {
  // Short texts copy for less than a look-up here costs.
  constexpr size_t kLong = 16 * 1024;
  if (text.size() < kLong) return KeyText(text);
  static std::mutex lock;
  static std::unordered_multimap<size_t, std::weak_ptr<const std::string>> alive;
  const std::lock_guard held(lock);
  std::shared_ptr<const std::string> same;
  for (auto it = alive.begin(); it != alive.end();) {
    auto live = it->second.lock();
    if (!live) {
      it = alive.erase(it);
      continue;
    }
    // Sizes are compared first, so a text of another length is not read. The walk goes on after a
    // match to drop the remaining dead entries.
    if (!same && live->size() == text.size() && *live == text) same = std::move(live);
    ++it;
  }
  if (!same) {
    same = std::make_shared<const std::string>(text);
    alive.emplace(text.size(), same);
  }
  return KeyText(std::move(same));
}

std::string TranslationKey::toString() const {
  return channelId + ", " + std::to_string(messageId) + ", autoRequest: " + (autoRequest ? "true" : "false");
}

namespace {

// The pattern in _deserialize spells out this same tag; the two must change together, or the
// wrappers stay in the translated text.
const QString kOpen = QStringLiteral(R"(<p translate="no" korvella>)");
const QString kClose = QStringLiteral("</p>");

QString wrapAll(const QString& text, const QRegularExpression& pattern) {
  QString out;
  qsizetype at = 0;
  for (auto it = pattern.globalMatch(text); it.hasNext();) {
    const auto m = it.next();
    // An empty match would put an empty wrapper into the text, so it is passed over.
    if (m.capturedLength() == 0) continue;
    out += text.mid(at, m.capturedStart() - at) + kOpen + m.captured() + kClose;
    at = m.capturedEnd();
  }
  return out + text.mid(at);
}

}  // namespace

// Wraps the tokens, then the links in the result. A token's number needs 9 to 20 digits:
// "@{!123456789}" is wrapped, "@{!12345678}" is not.
QString Translation::_serialize(const QString& text) {
  static const QRegularExpression tokens(
      QStringLiteral(R"((?:\$\{#\d{9,20}\})|(?:\[([\w+-]+)\])|(?:@\{[!&@]\d{9,20}\}))"));
  return wrapAll(wrapAll(text, tokens), urlPattern());
}

QString Translation::_deserialize(const QString& text) {
  // The lazy group ends at the nearest closing tag. A greedy one would take two wrapped tokens on
  // a line as one match and leave the inner tags behind.
  static const QRegularExpression wrapped(QStringLiteral(R"(<p translate="no" korvella>(.*?)</p>)"));
  QString out = text;
  out.replace(wrapped, QStringLiteral("\\1"));
  return out;
}

QCoro::Task<std::optional<std::string>> Translation::build(provider::Ref& ref) {
  cacheForChannelExit(ref, key_.channelId);
  const bool autoOn =
      ref.watch(provider::select(userChannelPrefsProvider(key_.channelId),
                                 [](const models::UserChannelPrefs& p) { return p.translate.autoTranslate; }));
  // Read, not watched: a change of language alone does not run the build again.
  const models::TranslationLang lang =
      UserChannelPrefsSelector::translationLang(ref.read(userChannelPrefsProvider(key_.channelId)));
  setData(std::nullopt);
  auto token = ref.mounted();
  const TranslationKey key = key_;
  // A translation asked for or forgotten while this build waits is newer than what the build finds: the build
  // then ends with what those calls leave.
  const uint64_t request = requests_;
  std::optional<db::TranslateMessageEntity> stored;
  try {
    stored = co_await db::currentDatabase().translationDao().getTranslation(key.messageId);
  } catch (const std::exception& e) {
    log::warning(std::string("stored translation unreadable: ") + e.what());
  }
  if (!token) co_return std::nullopt;
  // The count catches a call still running, the number one that started and ended during the wait.
  // untranslate raises the number after its deletion, so until then the count alone shows it.
  if (userCalls_ > 0 || request != requests_) {
    UserCallsEnded ended{this};
    co_await ended;
    if (!token) co_return std::nullopt;
    co_return state().valueOrNull().value_or(std::nullopt);
  }
  if (stored && isNotBlank(QString::fromStdString(stored->content))) co_return stored->content;
  if (!autoOn || !key.autoRequest) co_return std::nullopt;
  // Decrypted text of an encrypted conversation never leaves the device on its own.
  if (isCryptoConversation(key.channelId)) co_return std::nullopt;
  setLoading();
  std::string translated = co_await _doRequest(key, lang);
  if (token && (userCalls_ > 0 || request != requests_)) {
    UserCallsEnded ended{this};
    co_await ended;
    if (!token) co_return std::nullopt;
    co_return state().valueOrNull().value_or(std::nullopt);
  }
  co_return translated;
}

QCoro::Task<std::string> Translation::_doRequest(TranslationKey key, models::TranslationLang lang) {
  const api::MessageApi api(dal::dio());
  const std::string code(models::translationLangCode(lang));
  auto result = co_await api.translateMessage(_serialize(QString::fromStdString(key.text.str())).toStdString(), code);
  if (!result.status) throw dal::HttpBusinessError(result.message, result.code);
  if (!result.data) throw dal::HttpResultMissingDataError();
  std::string translated = _deserialize(QString::fromStdString(result.data->content)).toStdString();
  db::TranslateMessagesCompanion row;
  row.messageId = key.messageId;
  row.channelId = key.channelId;
  row.content = translated;
  row.translate = code;
  // The row is a parameter because the coroutine's frame then owns it; a capture would die with
  // the temporary lambda at the end of this statement. Nobody awaits the write, so its failure is
  // caught inside.
  [](db::TranslateMessagesCompanion row) -> QCoro::Task<> {
    try {
      co_await db::currentDatabase().translationDao().updateTranslateMessage(std::move(row));
    } catch (const std::exception& e) {
      log::warning(std::string("translation not stored: ") + e.what());
    }
  }(std::move(row));
  co_return translated;
}

void Translation::endUserCall() {
  if (--userCalls_ > 0) return;
  // The list is emptied before resuming, as a resumed build runs right here and may queue again.
  // Callers set their final state first, since the build reads it.
  for (auto h : std::exchange(waitingBuilds_, {})) h.resume();
}

QCoro::Task<> Translation::translateTo(models::TranslationLang lang) {
  auto token = ref().mounted();
  const uint64_t request = ++requests_;
  ++userCalls_;
  setLoading();
  std::optional<std::string> next;
  try {
    next = co_await _doRequest(key_, lang);
  } catch (const std::exception& e) {
    log::info(std::string("translation failed: ") + e.what());
  }
  if (!token) co_return;
  // Of calls 1 and 2, the answer to 1 finds requests_ at 2 and is dropped, while its count is
  // still given back. A failure leaves next empty, which ends the loading state.
  if (request == requests_) setData(std::move(next));
  endUserCall();
}

QCoro::Task<> Translation::untranslate() {
  auto token = ref().mounted();
  const int64_t messageId = key_.messageId;
  ++userCalls_;
  try {
    co_await db::currentDatabase().translationDao().deleteTranslateMessagesById(messageId);
  } catch (...) {
    // The count is given back on failure too, or waiting builds would stay suspended. requests_ is
    // not raised then, so a running translation still counts.
    if (token) endUserCall();
    throw;
  }
  if (!token) co_return;
  ++requests_;  // an answer still on its way is no longer wanted
  setData(std::nullopt);
  endUserCall();
}

}  // namespace korvella::bl
