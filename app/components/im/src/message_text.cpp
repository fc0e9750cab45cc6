/*
 * Builds a message's markup and passes it to the base item's text. Each setter ignores an equal
 * value, otherwise stores it, calls remark() and then signals. remark() does nothing until the
 * item is complete, so componentComplete() makes the first markup from all the properties
 * together.
 */
#include "app/components/im/src/message_text.h"

namespace korvella::im {

void MessageText::setMessage(const ImMessage& v) {
  if (v == message_) return;
  message_ = v;
  remark();
  emit messageChanged();
}

void MessageText::setCommunityId(const QString& v) {
  if (v == communityId_) return;
  communityId_ = v;
  remark();
  emit communityIdChanged();
}

void MessageText::setMarkupStyle(int v) {
  if (v == markupStyle_) return;
  markupStyle_ = v;
  remark();
  emit markupStyleChanged();
}

void MessageText::setNamesVersion(int v) {
  if (v == namesVersion_) return;
  // The number is not passed to the markup; its change alone causes the rebuild.
  namesVersion_ = v;
  remark();
  emit namesVersionChanged();
}

void MessageText::setTextParts(int v) {
  if (v == textParts_) return;
  textParts_ = v;
  remark();
  emit textPartsChanged();
}

void MessageText::componentComplete() {
  // Before the base lays the text out, which it does once it is complete.
  markUp();
  PaintedRichText::componentComplete();
}

void MessageText::remark() {
  if (isComponentComplete()) markUp();
}

void MessageText::markUp() {
  if (markupStyle_ >= 0) setText(ImRows::styledMarkup(message_, communityId_, markupStyle_, textParts_));
}

}  // namespace korvella::im
