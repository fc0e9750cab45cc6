/*
 * Turns host settings and texts into JavaScript source for the editor page. Caller texts go
 * through JSON and htmlSafe, so the same literal works in a live page and inside an HTML script
 * element. The bootstrap is a template with @NAME@ markers, filled with fixed values first and
 * caller texts last. The transport it installs wraps outgoing messages in an envelope with the
 * token, while host messages come in through the deliver function that buildDeliverProtocolJs
 * calls.
 */
#include "quill_editor/bridge/bootstrap_scripts.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

namespace korvella::quill {

namespace {

// "</script>" or "<!--" in a text must not end the element the script sits in; the line separators end a
// statement in older engines.
QString htmlSafe(QString json) {
  json.replace(QLatin1Char('<'), QLatin1String("\\u003c"));
  json.replace(QChar(0x2028), QLatin1String("\\u2028"));
  json.replace(QChar(0x2029), QLatin1String("\\u2029"));
  return json;
}

QString jsonText(const QJsonArray& array) {
  return htmlSafe(QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact)));
}

// An absent text becomes null and an empty one "", so the two stay distinct in the page's
// configuration.
QString optionalLiteral(const std::optional<QString>& text) {
  return text ? scriptStringLiteral(*text) : QStringLiteral("null");
}

QString boolLiteral(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

// The colour is pasted unescaped, and the result later lands in a double-quoted script string. It
// must therefore hold no quote, backslash or line break, which the "#rrggbb" form guarantees.
QString hostStyle(const QString& c) {
  QString css = QStringLiteral("*,*::before,*::after{-webkit-tap-highlight-color:transparent}");
  for (const char* selector :
       {"html,body", ".qv-webview-root", ".qv-webview-editor-root", ".qv-webview-editor-root .qv-richtext-host-editor",
        ".qv-webview-editor-root .ql-editor", ".qv-webview-title-wrap"}) {
    css += QLatin1String(selector) + QStringLiteral("{background:") + c + QStringLiteral("!important}");
  }
  css += QStringLiteral(".qv-webview-title-input{-webkit-tap-highlight-color:transparent;background:") + c +
         QStringLiteral("!important}");
  return css;
}

// Posting differs by host: the browser's own handler call, or a channel object in the page's globals.
QString postStatement(RichTextBridgeChannelKind kind) {
  // Both statements use the variable envelope of the template's send(), so that name must stay the
  // same in both places. A missing channel throws out of send() to the page's caller.
  if (kind == RichTextBridgeChannelKind::browserHandler) {
    return QStringLiteral(
        "if (!window.korvellaHost || typeof window.korvellaHost.callHandler !== 'function')\n"
        "          throw new Error('QvRichTextBridge handler is not available. The embedded browser bridge is not ready.');\n"
        "        window.korvellaHost.callHandler(\"QvRichTextBridge\", envelope);");
  }
  return QStringLiteral(
      "if (typeof QvRichTextBridge === 'undefined' || typeof QvRichTextBridge.postMessage !== 'function')\n"
      "          throw new Error('QvRichTextBridge channel is not available. Register the channel before the load.');\n"
      "        QvRichTextBridge.postMessage(envelope);");
}

}  // namespace

// QJsonDocument takes an array or object but no bare string, so the text is wrapped in an array
// and the brackets are cut off: a"b gives ["a\"b"], then "a\"b".
QString scriptStringLiteral(const QString& text) { return jsonText(QJsonArray{text}).mid(1).chopped(1); }

QString richTextColorToCss(std::uint32_t argb) {
  // The mask drops alpha, and the zero-filled width of 6 keeps leading zeros: 0xff00a1b2 gives
  // #00a1b2.
  return QStringLiteral("#%1").arg(argb & 0xffffffu, 6, 16, QLatin1Char('0'));
}

QString buildEmojiDefinitionsBootstrapJs(const std::vector<RichTextEmojiDefinition>& definitions) {
  QJsonArray list;
  for (const auto& d : definitions) {
    // Without an id there is no image path to build. emojiAssetKeys skips the same entries, so the
    // two lists keep matching.
    if (d.id.isEmpty()) continue;
    list.append(QJsonObject{{QStringLiteral("id"), d.id},
                            {QStringLiteral("src"), QStringLiteral("images/emoji/") + d.id + QStringLiteral(".png")}});
  }
  return QLatin1String(kEmojiDefinitionsPrefix) + jsonText(list) + QLatin1Char(';');
}

QStringList emojiAssetKeys(const std::vector<RichTextEmojiDefinition>& definitions) {
  QStringList keys;
  for (const auto& d : definitions) {
    if (!d.id.isEmpty()) keys << d.assetKey;
  }
  return keys;
}

// Throws in the page when no transport is mounted, instead of losing the message silently. The
// text goes in by a single arg() call, so a "%1" within it is left alone.
QString buildDeliverProtocolJs(const QString& protocolText) {
  return QStringLiteral(
             "(function () { if (typeof window.__QV_RICHTEXT_DELIVER__ !== 'function') throw new "
             "Error('QV_RICHTEXT_DELIVER_MISSING: host transport is not mounted. Wait for ready / ensure "
             "CREATE_TRANSPORT ran before commands.'); window.__QV_RICHTEXT_DELIVER__(%1); })();")
      .arg(scriptStringLiteral(protocolText));
}

// Does nothing on a page that has not defined the wake function.
QString buildWakeEditingSessionJs(bool keepTitle) {
  return QStringLiteral(
             "window.__QV_RICHTEXT_WAKE_EDITING_SESSION__ && window.__QV_RICHTEXT_WAKE_EDITING_SESSION__(%1);")
      .arg(boolLiteral(keepTitle));
}

QString buildRichTextTransportBootstrapJs(const RichTextBootstrapOptions& o) {
  QJsonArray actions;
  for (const auto& a : o.visibleInsertActions) actions.append(a);
  const QString theme = o.darkTheme ? QStringLiteral("dark") : QStringLiteral("light");
  const QString color = richTextColorToCss(o.shellColor);
  // A second run replaces the configuration, keeping only the previous locale, and reuses the
  // style element by its id, moving it to the end of the head so that it follows other styles. The
  // observer is created once; its callback reads the placeholder from the window's configuration
  // and so sees later values. A new factory captures the new token, while a transport made earlier
  // keeps the one it was created with.
  QString script = QLatin1String(kBootstrapScriptPrefix) + QStringLiteral(R"JS(
  'use strict';
  try { window.open = function () { return null; }; } catch (e) {}
  var previous = window.__QV_RICHTEXT_CONFIG__ || {};
  window.__QV_RICHTEXT_CONFIG__ = { toolbarMode: "@TOOLBAR@", theme: "@THEME@", locale: previous.locale,
    mediaMaxSize: @MEDIA@, visibleInsertActions: @ACTIONS@, placeholder: @PLACEHOLDER@, showTitleInput: @TITLE@,
    showCloseButton: @CLOSE@, titlePlaceholder: @TITLEPH@, shellBackgroundColor: "@COLOR@" };
  var root = document && document.documentElement;
  if (root) { root.classList.remove('qv-theme-dark', 'qv-theme-light'); root.classList.add('qv-theme-@THEME@'); }
  var app = document && document.getElementById('app');
  if (app) app.dataset.theme = "@THEME@";
  var css = "@CSS@";
  function ensureHostStyle() {
    var head = document.head || document.documentElement;
    if (!head) return;
    var style = document.getElementById('qv-richtext-host-style');
    if (!style) { style = document.createElement('style'); style.id = 'qv-richtext-host-style'; head.appendChild(style); }
    else if (style.parentNode === head && head.lastChild !== style) head.appendChild(style);
    if (style.textContent !== css) style.textContent = css;
  }
  function syncPlaceholder() {
    var text = window.__QV_RICHTEXT_CONFIG__.placeholder;
    if (!text) return;
    var editor = document.querySelector('.qv-webview-editor-root .ql-editor');
    if (editor && editor.getAttribute('data-placeholder') !== text) editor.setAttribute('data-placeholder', text);
  }
  if (document) {
    ensureHostStyle();
    if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', syncPlaceholder, { once: true });
    else syncPlaceholder();
    if (!window.__QV_RICHTEXT_HOST_STYLE_OBSERVER__ && document.documentElement) {
      window.__QV_RICHTEXT_HOST_STYLE_OBSERVER__ = new MutationObserver(syncPlaceholder);
      window.__QV_RICHTEXT_HOST_STYLE_OBSERVER__.observe(document.documentElement, { childList: true, subtree: true });
    }
  }
  var token = @TOKEN@;
  window.__QV_RICHTEXT_CREATE_TRANSPORT__ = function createQvRichTextTransport() {
    var listeners = [], destroyed = false;
    function deliver(message) {
      if (destroyed) return;
      listeners.slice().forEach(function (l) { try { l(message); } catch (e) {} });
    }
    window.__QV_RICHTEXT_DELIVER__ = deliver;
    window.__QV_RICHTEXT_DELIVER_FROM_HOST__ = deliver;
    return {
      send: function (message) {
        if (destroyed) throw new Error('QvRichTextBridge transport has been destroyed.');
        var envelope = JSON.stringify({ v: 1, t: token, p: message });
        @POST@
      },
      subscribe: function (listener) {
        if (destroyed) throw new Error('QvRichTextBridge transport has been destroyed.');
        listeners.push(listener);
        return function unsubscribe() { var i = listeners.indexOf(listener); if (i >= 0) listeners.splice(i, 1); };
      },
      destroy: function () {
        destroyed = true; listeners = [];
        try { delete window.__QV_RICHTEXT_DELIVER__; delete window.__QV_RICHTEXT_DELIVER_FROM_HOST__; }
        catch (e) { window.__QV_RICHTEXT_DELIVER__ = undefined; window.__QV_RICHTEXT_DELIVER_FROM_HOST__ = undefined; }
      }
    };
  };
})();)JS");
  // Fixed vocabularies first: none of these texts can hold a marker.
  script.replace(QLatin1String("@POST@"), postStatement(o.channelKind));
  script.replace(QLatin1String("@CSS@"), hostStyle(color));
  script.replace(QLatin1String("@TOOLBAR@"), o.desktopToolbar ? QStringLiteral("desktop") : QStringLiteral("none"));
  // Replaces every occurrence, which this marker needs as it stands in three places. The closing @
  // in each marker keeps @TITLE@ from matching within @TITLEPH@.
  script.replace(QLatin1String("@THEME@"), theme);
  script.replace(QLatin1String("@MEDIA@"), QString::number(o.mediaMaxSize));
  script.replace(QLatin1String("@TITLE@"), boolLiteral(o.showTitleInput));
  script.replace(QLatin1String("@CLOSE@"), boolLiteral(o.showCloseButton));
  script.replace(QLatin1String("@COLOR@"), color);
  script.replace(QLatin1String("@TOKEN@"), scriptStringLiteral(o.token));
  // Caller texts last, from the end of the script backwards, so a marker name inside one is never taken
  // for the real marker.
  const auto put = [&script](QLatin1String marker, const QString& value) {
    // Takes the first match only. The marker must be present in the template, as the position is
    // used unchecked.
    script.replace(script.indexOf(marker), marker.size(), value);
  };
  // The order must be the reverse of the template's. A placeholder text "@ACTIONS@" is already in
  // the script when the last call searches, but the real marker stands before it and is found
  // first. Whoever moves a field in the template must keep this order in step.
  put(QLatin1String("@TITLEPH@"), optionalLiteral(o.titlePlaceholder));
  put(QLatin1String("@PLACEHOLDER@"), optionalLiteral(o.placeholder));
  put(QLatin1String("@ACTIONS@"), jsonText(actions));
  return script;
}

}  // namespace korvella::quill
