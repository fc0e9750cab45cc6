// A message's text as a text row shows it: the item makes its markup from the message itself, so a reused row's
// new message goes to its text without a script call, which would convert the message and the markup on the way.
#pragma once

#include "app/components/im/src/im_rows.h"
#include "app/components/im/src/painted_rich_text.h"

namespace korvella::im {

class MessageText : public korvella::im::PaintedRichText {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(korvella::im::ImMessage message READ message WRITE setMessage NOTIFY messageChanged FINAL)
  Q_PROPERTY(QString communityId READ communityId WRITE setCommunityId NOTIFY communityIdChanged FINAL)
  // A style ImRows.textStyle gave: the text is then the message's markup in it. Below 0 the text is what `text` is
  // set to.
  Q_PROPERTY(int markupStyle READ markupStyle WRITE setMarkupStyle NOTIFY markupStyleChanged FINAL)
  // ImRows.namesVersion: the names a markup shows changed, so it is made again.
  Q_PROPERTY(int namesVersion READ namesVersion WRITE setNamesVersion NOTIFY namesVersionChanged FINAL)
  // The steps of a long text the markup shows (ImRows.textParts).
  Q_PROPERTY(int textParts READ textParts WRITE setTextParts NOTIFY textPartsChanged FINAL)

 public:
  using PaintedRichText::PaintedRichText;

  ImMessage message() const { return message_; }
  void setMessage(const ImMessage& v);
  QString communityId() const { return communityId_; }
  void setCommunityId(const QString& v);
  int markupStyle() const { return markupStyle_; }
  void setMarkupStyle(int v);
  int namesVersion() const { return namesVersion_; }
  void setNamesVersion(int v);
  int textParts() const { return textParts_; }
  void setTextParts(int v);

 signals:
  void messageChanged();
  void communityIdChanged();
  void markupStyleChanged();
  void namesVersionChanged();
  void textPartsChanged();

 protected:
  void componentComplete() override;

 private:
  // The markup of the message, once the item is complete: an item being made takes its properties one by one.
  void remark();
  void markUp();

  ImMessage message_;
  QString communityId_;
  int markupStyle_ = -1;
  int namesVersion_ = 0;
  int textParts_ = 1;
};

}  // namespace korvella::im
