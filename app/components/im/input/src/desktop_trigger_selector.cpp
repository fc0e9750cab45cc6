/*
 * Follows one caret trigger for a menu and turns a picked row into an insertion. Changes of
 * trigger, session or web source all end in sync(), which re-reads the match, stores it and
 * announces real differences. When a match disappears, a close request follows one event-loop turn
 * later. pick() works on the stored match and goes either through the composer session at once or
 * through a coroutine that awaits the web source. One connection, sourceLink_, drives sync(), and
 * a web source takes it over from the session.
 */
#include "app/components/im/input/src/desktop_trigger_selector.h"

#include <QtCore/QTimer>
#include <QtQuick/QQuickItem>

#include <qcoro/qcorotimer.h>

#include "app/components/im/input/src/composer_session.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "extensions/src/logger.h"

namespace korvella::im {

// Cuts the id out by position: "@{!42}" has 6 characters, so mid(3, 2) gives "42". The minimum of
// 5 is a one-character id, and it also keeps the at() calls in range.
std::optional<PickedTarget> pickedTarget(const QString& markup) {
  // "@{!id}", "@{&id}", "${#id}"
  if (markup.size() < 5 || markup.at(1) != QLatin1Char('{') || !markup.endsWith(QLatin1Char('}'))) return std::nullopt;
  const QChar kind = markup.at(2);
  const QChar lead = markup.at(0);
  const bool member = lead == QLatin1Char('@') && (kind == QLatin1Char('!') || kind == QLatin1Char('&'));
  const bool channel = lead == QLatin1Char('$') && kind == QLatin1Char('#');
  if (!member && !channel) return std::nullopt;
  const QString id = markup.mid(3, markup.size() - 4);
  if (id.isEmpty()) return std::nullopt;
  return PickedTarget{kind, id};
}

DesktopTriggerSelector::DesktopTriggerSelector(QObject* parent) : QObject(parent) {}

void DesktopTriggerSelector::setTrigger(const QString& trigger) {
  if (trigger == trigger_) return;
  trigger_ = trigger;
  emit triggerChanged();
  sync();
}

void DesktopTriggerSelector::setCommunityId(const QString& id) {
  if (id == communityId_) return;
  communityId_ = id;
  emit targetChanged();
}

void DesktopTriggerSelector::setChannelId(const QString& id) {
  if (id == channelId_) return;
  channelId_ = id;
  emit targetChanged();
}

void DesktopTriggerSelector::setSession(ComposerSession* session) {
  if (session == session_) return;
  session_ = session;
  // While a web source is set the session is only remembered; its signal is linked once the web
  // source goes.
  if (!web_) {
    disconnect(sourceLink_);
    if (session_) sourceLink_ = connect(session_, &ComposerSession::matchChanged, this, &DesktopTriggerSelector::sync);
  }
  emit sourceChanged();
  sync();
}

void DesktopTriggerSelector::setWebSource(DesktopWebTriggerSource* source) {
  if (source == web_) return;
  web_ = source;
  // The old link goes first, so a single source drives sync(); clearing the web source falls back
  // to the session.
  disconnect(sourceLink_);
  if (web_)
    sourceLink_ = connect(web_, &DesktopWebTriggerSource::changed, this, &DesktopTriggerSelector::sync);
  else if (session_)
    sourceLink_ = connect(session_, &ComposerSession::matchChanged, this, &DesktopTriggerSelector::sync);
  emit sourceChanged();
  sync();
}

std::optional<ActiveTriggerMatch> DesktopTriggerSelector::findMatch() const {
  if (web_) return web_->findMatch(trigger_);
  if (session_ && session_->trigger() == trigger_) {
    const int start = session_->triggerPosition();
    // With the trigger at 4 and the query "ann" the range is 4 to 4 + 1 + 3 = 8; the 1 covers the
    // trigger character.
    return ActiveTriggerMatch{trigger_, session_->query(), start, start + 1 + int(session_->query().size())};
  }
  return std::nullopt;
}

void DesktopTriggerSelector::sync() {
  const std::optional<ActiveTriggerMatch> next = findMatch();
  if (next == match_) return;
  const bool ended = match_ && !next;
  match_ = next;
  emit matchChanged();
  if (!ended) return;
  // The menu goes right after the frame that drew it empty.
  const int seq = ++closeSequence_;
  // The counter lets only the latest end close the menu. If a match ends, returns and ends again
  // within one turn, the first timer sees 1 against 2 and stays quiet; a match that is back by
  // then stops the request too.
  QTimer::singleShot(0, this, [this, seq] {
    if (seq == closeSequence_ && !match_) emit closeRequested(false);
  });
}

bool DesktopTriggerSelector::handleEscape() {
  emit closeRequested(false);
  return true;
}

// The everyone role carries the id of its community or, outside one, of the channel.
bool DesktopTriggerSelector::isEveryone(const QString& roleId) const {
  if (!communityId_.isEmpty()) return roleId == communityId_;
  return !channelId_.isEmpty() && roleId == channelId_;
}

void DesktopTriggerSelector::pick(const QString& shown, const QString& markup) {
  if (!match_) return;  // the match went meanwhile: nothing is inserted
  const std::optional<PickedTarget> target = pickedTarget(markup);
  if (!target) return;
  if (web_) {
    const bool channel = target->kind == QLatin1Char('#');
    // A source that does not insert this kind falls through to the session below.
    if (channel ? web_->insertsChannels() : web_->insertsMentions()) {
      replaceOnWeb(*match_, *target, shown);
      return;
    }
  }
  if (!session_ || !session_->editor()) return;
  session_->insertMention(shown, markup);
  session_->editor()->forceActiveFocus();
  emit closeRequested(true);
}

// Parameters are taken by value: the coroutine outlives the call, and match_ may change while it
// waits.
QCoro::Task<> DesktopTriggerSelector::replaceOnWeb(ActiveTriggerMatch match, PickedTarget target, QString shown) {
  // Either object can be destroyed during an await, so both are checked again after it.
  QPointer<DesktopTriggerSelector> self(this);
  QPointer<DesktopWebTriggerSource> source(web_);
  emit closeRequested(true);
  const auto frame = std::chrono::milliseconds(0);
  co_await QCoro::sleepFor(frame);  // the menu's last frame
  if (!source) co_return;
  QString failure;
  // Arguments are named before the awaits: this compiler mishandles temporaries inside them.
  const QString id = target.id;
  const QString display = target.kind == QLatin1Char('&')
                              // The editor page names roles by id itself; everyone is the one word it cannot know.
                              ? ((self && self->isEveryone(target.id)) ? l10n::tr().everyone() : target.id)
                              : shown.mid(1);
  const QString sign = target.kind == QLatin1Char('!') ? QStringLiteral("!") : QStringLiteral("&");
  try {
    if (target.kind == QLatin1Char('#')) {
      QCoro::Task<> insertion = source->insertChannel(id, display, match);
      co_await std::move(insertion);
    } else {
      QCoro::Task<> insertion = source->insertMention(id, sign, display, match);
      co_await std::move(insertion);
    }
  } catch (const std::exception& e) {
    failure = QString::fromUtf8(e.what());
  }
  if (source) source->restore();
  if (!failure.isEmpty()) {
    log::info("caret menu insertion failed: " + failure.toStdString());
    if (self) emit self->insertionFailed(failure);
  }
}

}  // namespace korvella::im
