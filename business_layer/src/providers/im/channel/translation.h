// The translation of one message shown under it: a stored one at once, an
// automatic one when the channel translates automatically, or one the user
// asks for. Tokens and links are wrapped so the service leaves them alone.
#pragma once

#include <compare>
#include <coroutine>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QtCore/QString>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/models/preference_records.h"
#include "provider/src/async.h"

namespace korvella::bl {

// A message's text as keys carry it: copies share one string, and keys made from one text compare equal at
// once. Every row makes and looks up its key, and a text can be megabytes long.
class KeyText {
 public:
  KeyText() : text_(empty()) {}
  KeyText(std::string text) : text_(std::make_shared<const std::string>(std::move(text))) {}
  KeyText(const char* text) : KeyText(std::string(text)) {}
  // A long text equal to one a live key holds shares that key's string: one comparison instead of a copy, and
  // the keys then compare equal without reading the text.
  static KeyText of(const std::string& text);
  const std::string& str() const { return *text_; }
  bool operator==(const KeyText& o) const { return text_ == o.text_ || *text_ == *o.text_; }
  std::strong_ordering operator<=>(const KeyText& o) const {
    return text_ == o.text_ ? std::strong_ordering::equal : text_->compare(*o.text_) <=> 0;
  }

 private:
  explicit KeyText(std::shared_ptr<const std::string> text) : text_(std::move(text)) {}
  static const std::shared_ptr<const std::string>& empty();
  std::shared_ptr<const std::string> text_;
};

struct TranslationKey {
  std::string channelId;
  int64_t messageId = 0;
  KeyText text;
  bool autoRequest = false;  // false for the user's own messages
  auto operator<=>(const TranslationKey&) const = default;
  std::string toString() const;
};

class Translation : public provider::AsyncNotifier<std::optional<std::string>> {
 public:
  explicit Translation(TranslationKey key) : key_(std::move(key)) {}
  QCoro::Task<std::optional<std::string>> build(provider::Ref& ref) override;

  // Loading, then the text; a failure ends at none, silently. Of overlapping
  // calls the latest wins.
  QCoro::Task<> translateTo(models::TranslationLang lang);
  // Forgets the stored translation; a failed deletion is raised.
  QCoro::Task<> untranslate();

  // Asks the service and stores the answer (not awaited); needs no notifier
  // once started.
  static QCoro::Task<std::string> _doRequest(TranslationKey key, models::TranslationLang lang);
  static QString _serialize(const QString& text);
  static QString _deserialize(const QString& text);

 private:
  // Resumes a build once the user's translateTo and untranslate calls have all ended.
  struct UserCallsEnded {
    Translation* self;
    bool await_ready() const { return self->userCalls_ == 0; }
    void await_suspend(std::coroutine_handle<> h) { self->waitingBuilds_.push_back(h); }
    void await_resume() const {}
  };
  void endUserCall();

  TranslationKey key_;
  uint64_t requests_ = 0;
  int userCalls_ = 0;
  std::vector<std::coroutine_handle<>> waitingBuilds_;
};

extern const provider::AsyncNotifierFamily<Translation, TranslationKey> translationProvider;

}  // namespace korvella::bl
