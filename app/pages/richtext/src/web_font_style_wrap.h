// The format panel's decisions for the web editor: what it highlights at the caret, and the commands its buttons
// send. Paragraph commands (heading, body text, list, quote) reach the page strictly one after another, so a body
// clear's several toggles and a later heading choice keep their order; a heading or body choice shows at once
// while the page is still applying it.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "app/pages/richtext/src/rich_text_editor_page.h"
#include "quill_editor/controller/rich_text_editor_controller.h"

namespace korvella::app::richtext {

enum class MobileInlineFormat { bold, italic, underline };
enum class MobileHeaderLevel { h1, h2, h3 };
enum class MobileListType { ordered, bullet };

struct MobileFormatPanelState {
  bool bold = false;
  bool italic = false;
  bool underline = false;
  std::optional<MobileHeaderLevel> header;
  std::optional<MobileListType> list;
  bool blockquote = false;
  bool operator==(const MobileFormatPanelState&) const = default;
};

// The page's reported formats as the panel shows them (its strike-through is not shown); empty for none.
MobileFormatPanelState panelStateOf(const std::optional<quill::ProtocolEditorState>& state);

class WebFontStyleWrap {
 public:
  struct Callbacks {
    // Hands the keyboard back to the page after a paragraph choice.
    std::function<void()> claimFocus;
    // Finishes once the panel has let go of the keyboard.
    std::function<QCoro::Task<>()> waitForBlur;
    // The shown state may have changed.
    std::function<void()> changed;
  };

  explicit WebFontStyleWrap(Callbacks callbacks);
  ~WebFontStyleWrap();
  WebFontStyleWrap(const WebFontStyleWrap&) = delete;
  WebFontStyleWrap& operator=(const WebFontStyleWrap&) = delete;

  // Another load of the page: what is queued for the old one is skipped, pending choices are dropped.
  void setController(quill::RichTextEditorController* controller);

  MobileFormatPanelState displayState() const;
  // Paragraph commands queued and not finished.
  int inFlight() const;

  QCoro::Task<> toggleInline(MobileInlineFormat format);
  void selectHeader(MobileHeaderLevel level);
  void selectBody();
  void toggleList(MobileListType type);
  void toggleBlockquote();

  struct State;

 private:
  std::shared_ptr<State> state_;
};

// The format panel's state for QML: the page's editor, what is highlighted and the buttons' actions.
class WebFontStyleWrapState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(korvella::app::richtext::RichTextEditorPage* page READ page WRITE setPage NOTIFY pageChanged FINAL)
  Q_PROPERTY(bool bold READ bold NOTIFY shownChanged FINAL)
  Q_PROPERTY(bool italic READ italic NOTIFY shownChanged FINAL)
  Q_PROPERTY(bool underline READ underline NOTIFY shownChanged FINAL)
  // 1 to 3, or 0 for body text.
  Q_PROPERTY(int header READ header NOTIFY shownChanged FINAL)
  // "ordered", "bullet" or "".
  Q_PROPERTY(QString list READ list NOTIFY shownChanged FINAL)
  Q_PROPERTY(bool blockquote READ blockquote NOTIFY shownChanged FINAL)

 public:
  explicit WebFontStyleWrapState(QObject* parent = nullptr);

  RichTextEditorPage* page() const { return page_; }
  void setPage(RichTextEditorPage* page);
  bool bold() const { return wrap_.displayState().bold; }
  bool italic() const { return wrap_.displayState().italic; }
  bool underline() const { return wrap_.displayState().underline; }
  int header() const;
  QString list() const;
  bool blockquote() const { return wrap_.displayState().blockquote; }

  // "bold", "italic" or "underline".
  Q_INVOKABLE void toggleInline(const QString& format);
  // 1 to 3.
  Q_INVOKABLE void selectHeader(int level);
  Q_INVOKABLE void selectBody();
  // "ordered" or "bullet".
  Q_INVOKABLE void toggleList(const QString& type);
  Q_INVOKABLE void toggleBlockquote();

 signals:
  void pageChanged();
  void shownChanged();
  // The page should have the keyboard again.
  void focusClaimRequested();

 private:
  QPointer<RichTextEditorPage> page_;
  QMetaObject::Connection controllerConnection_;
  WebFontStyleWrap wrap_;
};

}  // namespace korvella::app::richtext
