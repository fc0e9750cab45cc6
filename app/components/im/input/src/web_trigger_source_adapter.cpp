/*
 * Forwards the caret menus' calls to the optional callbacks of an editor source and passes the
 * source's change stream on as changed(). A callback that is not set makes its call do nothing, or
 * find no match.
 */
#include "app/components/im/input/src/web_trigger_source_adapter.h"

#include "extensions/src/detached_task.h"

namespace korvella::im {

WebTriggerSourceAdapter::WebTriggerSourceAdapter(quill::WebTriggerSource source, QObject* parent)
    : DesktopWebTriggerSource(parent), source_(std::move(source)) {
  if (source_.changed) changes_ = source_.changed->listen([this](bool) { emit changed(); });
}

std::optional<ActiveTriggerMatch> WebTriggerSourceAdapter::findMatch(const QString& trigger) const {
  return source_.findMatch ? source_.findMatch(trigger) : std::nullopt;
}

QCoro::Task<> WebTriggerSourceAdapter::insertMention(QString id, QString sign, QString display,
                                                     ActiveTriggerMatch match) {
  // The callback takes the display text before the id, the reverse of this method's order.
  if (source_.insertMention) co_await source_.insertMention(std::move(display), std::move(id), match, std::move(sign));
}

QCoro::Task<> WebTriggerSourceAdapter::insertChannel(QString id, QString display, ActiveTriggerMatch match) {
  if (source_.insertChannel) co_await source_.insertChannel(std::move(display), std::move(id), match);
}

void WebTriggerSourceAdapter::restore() {
  // This override returns nothing to await, so the task runs detached.
  if (source_.restore) runDetached(source_.restore());
}

}  // namespace korvella::im
