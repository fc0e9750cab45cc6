// The text lines of an invitation card, drawn by one item: the headline, the title, the member count with its
// label and the note, each as the line of a centred Text item of the card's width would be, stacked as a Column
// with a spacing of 8 stacks the lines the kind shows. Half a dozen Text items, a Row and a Column took a third of
// the card's cost from the answer to its first frame. A user card leaves `nameSlot` free at the top, where the
// inviter's live name stays an item of its own.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtQuick/QQuickPaintedItem>

#include <vector>

#include "kvl_design/src/components/painted/laid_out_item.h"
#include "kvl_design/src/components/painted/painted_row_text.h"

namespace korvella::pages {

// What the lines draw, copied into the item's node as the scene syncs.
struct InvitationLinesScene {
  struct Placed {
    design::ElidedLine line;
    QPointF at;
    QColor color;
  };
  QSizeF size;
  QRectF bounds;
  std::vector<Placed> lines;
  void draw(QPainter& painter) const;
};

class InvitationCardLines : public design::LaidOutPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  // "user", "community" or "group": which lines show, in which fonts and colours.
  Q_PROPERTY(QString kind READ kind WRITE setKind NOTIFY textsChanged FINAL)
  Q_PROPERTY(QString headline READ headline WRITE setHeadline NOTIFY textsChanged FINAL)
  Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY textsChanged FINAL)
  // The count (primary colour) and the label after it, centred together; a community card's only.
  Q_PROPERTY(QString memberCount READ memberCount WRITE setMemberCount NOTIFY textsChanged FINAL)
  Q_PROPERTY(QString membersLabel READ membersLabel WRITE setMembersLabel NOTIFY textsChanged FINAL)
  // A user's or a group's note: one line for a user, up to two for a group, the last cut with an ellipsis.
  Q_PROPERTY(QString note READ note WRITE setNote NOTIFY textsChanged FINAL)
  Q_PROPERTY(qreal nameSlot READ nameSlot WRITE setNameSlot NOTIFY textsChanged FINAL)
  // The theme's colour set and the text family.
  Q_PROPERTY(QVariant colors READ colors WRITE setColors NOTIFY looksChanged FINAL)
  Q_PROPERTY(QString fontFamily READ fontFamily WRITE setFontFamily NOTIFY looksChanged FINAL)

 public:
  explicit InvitationCardLines(QQuickItem* parent = nullptr);

  const QString& kind() const { return kind_; }
  const QString& headline() const { return headline_; }
  const QString& title() const { return title_; }
  const QString& memberCount() const { return memberCount_; }
  const QString& membersLabel() const { return membersLabel_; }
  const QString& note() const { return note_; }
  qreal nameSlot() const { return nameSlot_; }
  const QVariant& colors() const { return colors_; }
  const QString& fontFamily() const { return fontFamily_; }

  void setKind(const QString& v) { setText(kind_, v); }
  void setHeadline(const QString& v) { setText(headline_, v); }
  void setTitle(const QString& v) { setText(title_, v); }
  void setMemberCount(const QString& v) { setText(memberCount_, v); }
  void setMembersLabel(const QString& v) { setText(membersLabel_, v); }
  void setNote(const QString& v) { setText(note_, v); }
  void setNameSlot(qreal v);
  void setColors(const QVariant& v);
  void setFontFamily(const QString& v);

  void paint(QPainter* painter) override;

 signals:
  void textsChanged();
  void looksChanged();

 protected:
  QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;

 private:
  void setText(QString& field, const QString& value);
  // Shapes and places the lines the kind shows at the item's width, and sets the height they take.
  void relayout() override;

  QString kind_, headline_, title_, memberCount_, membersLabel_, note_, fontFamily_;
  qreal nameSlot_ = 0;
  QVariant colors_;
  QColor text01_, text02_, text03_, primary01_;
  InvitationLinesScene scene_;
};

}  // namespace korvella::pages
