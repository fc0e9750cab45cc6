// The toolbar under a page that brings its own insert host (the article editor): the toolbar makes no second host
// on the same controller, its "@" and "#" buttons end in the page's own pickers once, and the page's focus
// reports switch the row as the composer's do.
#include "app/pages/richtext/src/rich_text_input_page.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtTest/QSignalSpy>

#include "quill_editor/tests/playing_page.h"

namespace korvella::app::richtext {
namespace {

// Puts the mobile toolbar state on a page that owns an insert host and also serves as that host's
// pickers. A button press goes from the toolbar through the host to the page's pick methods, which
// count the call and return an empty choice. The tests let pending events run before they read the
// counts, and use the page's focus signals to switch the row on and off.
class HostingPage final : public RichTextEditorPage, public quill::InsertHostPickers {
 public:
  HostingPage() {
    page.ready();
    quill::WebRichTextInsertHost::Options options;
    options.channelId = QStringLiteral("c1");
    options.communityId = QStringLiteral("900");
    // With desktop off, the host asks for the pick methods' sheets rather than the desktop menus,
    // which here finish without being counted.
    options.desktop = false;
    options.pickers = this;
    host = std::make_unique<quill::WebRichTextInsertHost>(std::move(options));
    host->attach(editor);
  }
  // Disposes of the host while the page, the editor and this object's picker methods are all still
  // there for it to use.
  ~HostingPage() override { host->dispose(); }

  quill::RichTextEditorController* controller() const override { return &editor; }
  QString channelId() const override { return QStringLiteral("c1"); }
  std::optional<QString> communityId() const override { return QStringLiteral("900"); }
  bool editMode() const override { return false; }
  quill::MediaResourceRegistry* mediaRegistry() const override { return nullptr; }
  QString mediaFolder() const override { return {}; }
  QQuickItem* view() const override { return nullptr; }
  bool titleFocused() const override { return title; }
  quill::WebRichTextInsertHost* insertHost() const override { return host.get(); }

  QCoro::Task<> openDesktopMemberMenu(quill::WebDesktopMenuPlacement, quill::WebTriggerSource) override { co_return; }
  QCoro::Task<> openDesktopChannelMenu(quill::WebDesktopMenuPlacement, quill::WebTriggerSource) override { co_return; }
  QCoro::Task<> openDesktopEmojiMenu(quill::WebDesktopMenuPlacement,
                                     std::function<QCoro::Task<>(QString)>) override {
    co_return;
  }
  QCoro::Task<std::vector<quill::PickedMention>> pickMentions() override {
    ++memberSheets;
    co_return {};
  }
  QCoro::Task<std::vector<quill::PickedChannel>> pickChannels() override {
    ++channelSheets;
    co_return {};
  }
  std::optional<QString> roleDisplayText(const QString&) override { return std::nullopt; }

  // The flag is set before the signal, so a slot that asks titleFocused() already gets the new
  // value.
  void focusTitle(bool on) {
    title = on;
    emit titleFocusedChanged();
  }

  quill::PlayingPage page;
  // Mutable because the const controller() hands out a non-const pointer. It is built on the page
  // and so must be declared after it.
  mutable quill::RichTextEditorController editor{page, {}};
  std::unique_ptr<quill::WebRichTextInsertHost> host;
  bool title = false;
  int memberSheets = 0;
  int channelSheets = 0;
};

void settle() {
  // Handling an event can post another, so a single pass may not be enough. Five passes keep the
  // wait bounded.
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

TEST(ToolbarOverAHostingPage, ButtonsGoThroughThePagesHostAndOpenItsSheetsOnce) {
  HostingPage page;
  WebRichTextToolbarState toolbar;
  toolbar.setProperty("desktop", false);
  toolbar.setDisabled(false);
  // The spy starts before the page is set, so a sheet requested during that step would be counted
  // too.
  QSignalSpy ownSheets(&toolbar, &WebRichTextToolbarState::sheetRequested);
  toolbar.setPage(&page);
  EXPECT_EQ(toolbar.insertHost(), page.host.get()) << "no second host on the page's controller";

  toolbar.mention();
  settle();
  toolbar.channel();
  settle();
  EXPECT_EQ(page.memberSheets, 1);
  EXPECT_EQ(page.channelSheets, 1);
  EXPECT_EQ(ownSheets.count(), 0) << "the toolbar's own sheets stay shut";
}

TEST(ToolbarOverAHostingPage, TitleFocusDisablesTheRowAndBodyFocusEnablesIt) {
  HostingPage page;
  WebRichTextToolbarState toolbar;
  toolbar.setProperty("desktop", false);
  toolbar.setDisabled(false);
  toolbar.setPage(&page);
  // Shows that the row starts enabled; otherwise the check after the title takes focus would prove
  // nothing.
  ASSERT_TRUE(toolbar.enabled());

  page.focusTitle(true);
  EXPECT_FALSE(toolbar.enabled());
  toolbar.mention();
  settle();
  EXPECT_EQ(page.memberSheets, 0) << "no picker while the title has the keyboard";

  // The flag is changed without its signal, so what enables the row again is bodyFocused alone.
  page.title = false;
  emit page.bodyFocused();
  EXPECT_TRUE(toolbar.enabled());
}

}  // namespace
}  // namespace korvella::app::richtext
