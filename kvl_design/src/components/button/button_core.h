// The derived state of a labelled button: its size's geometry, the label's text, alignment, room for the leading
// icon, the colours, and the button's implicit size. The button's QML declares its inputs as aliases of this
// object's properties; the results are written straight into the label and background the button made and into the
// button's padding and implicit size. A binding per derived value cost each button more than the control itself.
//
// It is the button's tap state too (a LoadingCore): one object under each labelled button instead of two.
//
// It serves the label item named "buttonLabel" and the background beside it only: a button that brings its own
// content item (the icon buttons) keeps its own drawing and sizing, and reads `geometry` only.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtQml/QQmlParserStatus>
#include <QtQuick/QQuickItem>

#include "kvl_design/src/components/button/button_colors.h"
#include "kvl_design/src/components/button/button_style.h"
#include "kvl_design/src/components/button/loading_core.h"
#include "kvl_design/src/theme/theme_follow.h"

namespace korvella::design {

class ButtonCore : public LoadingCore {
  Q_OBJECT
  QML_NAMED_ELEMENT(KvlButtonCore)
  Q_PROPERTY(QString label READ label WRITE setLabel NOTIFY labelChanged FINAL)
  // Code point in the design icon font; 0 for none.
  Q_PROPERTY(int glyph READ glyph WRITE setGlyph NOTIFY glyphChanged FINAL)
  Q_PROPERTY(bool iconAtEnd READ iconAtEnd WRITE setIconAtEnd NOTIFY iconAtEndChanged FINAL)
  // ButtonStyle.ButtonSize and ButtonStyle.ButtonType.
  Q_PROPERTY(int size READ buttonSize WRITE setSize NOTIFY sizeChanged FINAL)
  Q_PROPERTY(int type READ type WRITE setType NOTIFY typeChanged FINAL)
  Q_PROPERTY(bool showLabelWhenLoading READ showLabelWhenLoading WRITE setShowLabelWhenLoading NOTIFY
                 showLabelWhenLoadingChanged FINAL)
  Q_PROPERTY(korvella::design::ButtonColors colors READ colors WRITE setColors NOTIFY colorsChanged FINAL)
  Q_PROPERTY(bool applyMinimumSize READ applyMinimumSize WRITE setApplyMinimumSize NOTIFY applyMinimumSizeChanged FINAL)
  // Qt.Alignment flags; the horizontal part places the label.
  Q_PROPERTY(int contentAlignment READ contentAlignment WRITE setContentAlignment NOTIFY contentAlignmentChanged FINAL)
  Q_PROPERTY(korvella::design::ButtonGeometry geometry READ geometry NOTIFY geometryChanged FINAL)
  // Given: the button sets `colors` itself. Filled: the filled button's rule for the button's `variant`, its
  // states and its theme, worked out here.
  Q_PROPERTY(ColorRule colorRule READ colorRule WRITE setColorRule NOTIFY colorRuleChanged FINAL)
  // The background's corner: the size's shape, or half the height for a stadium; a value set by the button's user
  // holds instead.
  Q_PROPERTY(qreal cornerRadius READ cornerRadius WRITE setCornerRadius NOTIFY cornerRadiusChanged FINAL)
  // Whether the button is the Enter action of its nearest OnEnterKey, found once the event loop next runs.
  Q_PROPERTY(bool answersEnterKey READ answersEnterKey WRITE setAnswersEnterKey NOTIFY answersEnterKeyChanged FINAL)

 public:
  enum class ColorRule { Given, Filled };
  Q_ENUM(ColorRule)

  explicit ButtonCore(QObject* parent = nullptr);

  QString label() const { return label_; }
  void setLabel(const QString& label);
  int glyph() const { return glyph_; }
  void setGlyph(int glyph);
  bool iconAtEnd() const { return iconAtEnd_; }
  void setIconAtEnd(bool atEnd);
  int buttonSize() const { return size_; }
  void setSize(int size);
  int type() const { return type_; }
  void setType(int type);
  bool showLabelWhenLoading() const { return showLabelWhenLoading_; }
  void setShowLabelWhenLoading(bool show);
  ButtonColors colors() const { return colors_; }
  void setColors(const ButtonColors& colors);
  bool applyMinimumSize() const { return applyMinimumSize_; }
  void setApplyMinimumSize(bool apply);
  int contentAlignment() const { return contentAlignment_; }
  void setContentAlignment(int alignment);
  ButtonGeometry geometry() const { return geometry_; }
  ColorRule colorRule() const { return colorRule_; }
  void setColorRule(ColorRule rule);
  qreal cornerRadius() const;
  void setCornerRadius(qreal radius);
  bool answersEnterKey() const { return answersEnterKey_; }
  void setAnswersEnterKey(bool answers);

  void classBegin() override { LoadingCore::classBegin(); }
  void componentComplete() override;

  // What the label shows and where, from the inputs; pure, for the tests.
  struct LabelLayout {
    QString text;
    bool hasLeading = false;
    qreal reserve = 0;
    qreal leftPadding = 0;
    qreal rightPadding = 0;
    int horizontalAlignment = Qt::AlignHCenter;
  };
  static LabelLayout labelLayout(const QString& label, int glyph, bool busy, bool showLabelWhenLoading, bool iconAtEnd,
                                 int contentAlignment, const ButtonGeometry& geometry);

 signals:
  void labelChanged();
  void glyphChanged();
  void iconAtEndChanged();
  void sizeChanged();
  void typeChanged();
  void showLabelWhenLoadingChanged();
  void colorsChanged();
  void applyMinimumSizeChanged();
  void contentAlignmentChanged();
  void geometryChanged();
  void colorRuleChanged();
  void answersEnterKeyChanged();
  void cornerRadiusChanged();

 protected:
  void busyChanged() override;
  void stateChanged() override;

 private slots:
  void attach();
  void paddingChanged();
  void updateImplicitSize();
  void contentSizeChanged();
  void updateRuleColors();
  void rethemed();
  void applyRadius();

 private:
  void setGeometryKey(int& key, int value);
  void applyGeometry();
  void applyLabel();
  void applyColors();
  void setLeading(bool on);
  void followRule();
  void watchHeight();

  QString label_;
  int glyph_ = 0;
  bool iconAtEnd_ = false;
  int size_ = 2;  // Medium
  int type_ = 0;  // Adaptive
  bool showLabelWhenLoading_ = false;
  bool applyMinimumSize_ = true;
  int contentAlignment_ = Qt::AlignCenter;
  ButtonColors colors_;
  ButtonGeometry geometry_;
  ColorRule colorRule_ = ColorRule::Given;
  bool answersEnterKey_ = false;
  // Where the filled rule's tokens come from: the nearest attached theme, or the switcher.
  ThemeSource theme_;
  bool themeWatched_ = false;
  bool heightWatched_ = false;
  // Set by the button's user; the radius last told.
  bool explicitRadius_ = false;
  qreal radius_ = 0;
  qreal shownRadius_ = -1;

  bool complete_ = false;
  // The label is not laid out yet: its first layout sets the implicit size, once.
  bool awaitingLabel_ = false;
  bool busy_ = false;
  // The button's left and right padding together; negative until read again.
  qreal sidePadding_ = -1;
  QQuickItem* button_ = nullptr;
  // The label and background this core draws with; null for a button with its own content item.
  QPointer<QQuickItem> labelItem_;
  QPointer<QQuickItem> background_;
  QPointer<QObject> border_;
  QPointer<QQuickItem> leading_;
  LabelLayout shown_;
};

}  // namespace korvella::design
