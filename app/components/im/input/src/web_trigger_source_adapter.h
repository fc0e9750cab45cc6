// The rich-text editor's trigger source as the caret menus' DesktopWebTriggerSource.
#pragma once

#include "app/components/im/input/src/desktop_trigger_selector.h"
#include "quill_editor/mapping/trigger_match.h"

namespace korvella::im {

// Wraps a bundle of editor callbacks as an object with a signal, so the menus need not know the
// editor. It holds the bundle by value for its whole life.
class WebTriggerSourceAdapter final : public DesktopWebTriggerSource {
  Q_OBJECT
 public:
  explicit WebTriggerSourceAdapter(quill::WebTriggerSource source, QObject* parent = nullptr);

  std::optional<ActiveTriggerMatch> findMatch(const QString& trigger) const override;
  QCoro::Task<> insertMention(QString id, QString sign, QString display, ActiveTriggerMatch match) override;
  QCoro::Task<> insertChannel(QString id, QString display, ActiveTriggerMatch match) override;
  void restore() override;

 private:
  quill::WebTriggerSource source_;
  // Feeds changed(). Declared after source_, it is destroyed before it.
  quill::BroadcastStream<bool>::Subscription changes_;
};

}  // namespace korvella::im
