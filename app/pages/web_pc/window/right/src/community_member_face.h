// What a member row of the member pane draws of its own, as one item: the name over the user name, the state,
// the "more" glyph of the row's menu (its hover tint while the pointer is on it) and the divider under the row.
// The avatar, the role chips and the press areas stay items. A row made of a Text per line, an icon button and a
// divider was half a dozen more nodes that each frame walked and painted, and objects that each new row made.
// Each part stands where the row's items stood: four columns of 3 : 3 : 2 : 1 units, 12 apart, 10 above and
// below the content.
#pragma once

#include <QtCore/QVariant>
#include <QtGui/QColor>
#include <QtQml/qqmlregistration.h>
#include <QtQuick/QQuickPaintedItem>

#include "kvl_design/src/components/painted/laid_out_item.h"
#include "kvl_design/src/components/painted/painted_row_text.h"

namespace korvella::app::web_pc {

struct CommunityMemberScene;

class CommunityMemberFace : public design::LaidOutPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString name MEMBER name_ WRITE setName NOTIFY changed FINAL)
  // The highest role's colour for the name; a transparent one for the text colour.
  Q_PROPERTY(QColor roleColor MEMBER roleColor_ WRITE setRoleColor NOTIFY changed FINAL)
  Q_PROPERTY(QString username MEMBER username_ WRITE setUsername NOTIFY changed FINAL)
  Q_PROPERTY(QString stateText MEMBER stateText_ WRITE setStateText NOTIFY changed FINAL)
  // A muted member's state is in the faint colour, the others' in the primary one.
  Q_PROPERTY(bool muted MEMBER muted_ WRITE setMuted NOTIFY changed FINAL)
  // The height of the role chips beside the names: the content is as high as its highest cell.
  Q_PROPERTY(qreal chipsHeight MEMBER chipsHeight_ WRITE setChipsHeight NOTIFY changed FINAL)
  // The menu glyph is faint while the row has no menu, and tinted while the pointer is on it.
  Q_PROPERTY(bool menuEnabled MEMBER menuEnabled_ WRITE setMenuEnabled NOTIFY changed FINAL)
  Q_PROPERTY(bool menuHovered MEMBER menuHovered_ WRITE setMenuHovered NOTIFY changed FINAL)
  Q_PROPERTY(bool divider MEMBER divider_ WRITE setDivider NOTIFY changed FINAL)
  // The theme's colour set and the text family.
  Q_PROPERTY(QVariant colors MEMBER colors_ WRITE setColors NOTIFY changed FINAL)
  Q_PROPERTY(QString fontFamily MEMBER fontFamily_ WRITE setFontFamily NOTIFY changed FINAL)
  // The picture and names' column: at least the avatar's 32, else the two lines.
  Q_PROPERTY(qreal identityHeight READ identityHeight NOTIFY measured FINAL)
  // The highest of the cells: the row is this plus 20.
  Q_PROPERTY(qreal contentHeight READ contentHeight NOTIFY measured FINAL)
  // Where the menu's 28-pixel button stands, for its press area.
  Q_PROPERTY(QPointF menuAt READ menuAt NOTIFY measured FINAL)

 public:
  static constexpr qreal kTop = 10;
  static constexpr qreal kAvatar = 32;
  static constexpr qreal kNameX = 44;
  static constexpr qreal kMenuButton = 28;
  static constexpr int kMenuGlyph = 0xF182;  // the font's "more"

  explicit CommunityMemberFace(QQuickItem* parent = nullptr);

  void setName(const QString& v) { set(name_, v); }
  void setRoleColor(const QColor& v) { set(roleColor_, v); }
  void setUsername(const QString& v) { set(username_, v); }
  void setStateText(const QString& v) { set(stateText_, v); }
  void setMuted(bool v) { set(muted_, v); }
  void setChipsHeight(qreal v) { set(chipsHeight_, v); }
  void setMenuEnabled(bool v) { set(menuEnabled_, v); }
  void setMenuHovered(bool v) { set(menuHovered_, v); }
  void setDivider(bool v) { set(divider_, v); }
  void setColors(const QVariant& v);
  void setFontFamily(const QString& v) { set(fontFamily_, v); }
  qreal identityHeight() const { return identityHeight_; }
  qreal contentHeight() const { return contentHeight_; }
  QPointF menuAt() const { return menuAt_; }

  void paint(QPainter* painter) override;

 signals:
  void changed();
  void measured();

 protected:
  QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;

 private:
  template <typename T>
  void set(T& field, const T& value) {
    if (setAndRelayout(field, value)) emit changed();
  }
  // What the row draws now, placed.
  CommunityMemberScene scene() const;
  // Shapes the lines again (each only when its text, font or width changed), measures the cells and asks for a
  // frame.
  void relayout() override;

  QString name_, username_, stateText_, fontFamily_;
  QColor roleColor_;
  bool muted_ = false, menuEnabled_ = true, menuHovered_ = false, divider_ = true;
  qreal chipsHeight_ = 0;
  QVariant colors_;
  QColor text01_, text07_, text04_, primary03_, icon03_, line01_;
  design::ElidedLine nameLine_, usernameLine_, stateLine_, glyph_;
  qreal identityHeight_ = kAvatar, contentHeight_ = kAvatar;
  QPointF menuAt_;
};

}  // namespace korvella::app::web_pc
