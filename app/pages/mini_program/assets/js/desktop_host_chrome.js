/* The header of a desktop mini-program window, drawn inside the page: back, title, more and close, and a drag area
   that moves the window. The host installs it once per document and pushes its state on every change. */
(function (g) {
  "use strict";
  var state = null;
  var options = null;
  var root = null;
  var parts = {};

  function post(action) {
    var webview = g.chrome && g.chrome.webview;
    if (webview && typeof webview.postMessage === "function")
      webview.postMessage({ channel: "miniProgramHostChrome", action: action });
  }

  function glyph(hex) { return String.fromCodePoint(parseInt(hex, 16)); }

  function button(name, icon, action) {
    var b = document.createElement("button");
    b.className = "kvl-host-chrome-button";
    b.setAttribute("data-kvl-action", name);
    b.setAttribute("aria-label", name);
    b.textContent = glyph(icon);
    b.addEventListener("mousedown", function (e) { e.stopPropagation(); });
    b.addEventListener("click", function (e) { e.stopPropagation(); action(); });
    return b;
  }

  function style(o) {
    var s = document.createElement("style");
    var h = o.chromeHeight + "px";
    s.textContent =
      "@font-face{font-family:'kvl-host-icons';src:url('" + o.iconFontDataUri + "') format('truetype');}" +
      "#kvl-host-chrome{position:fixed;left:0;right:0;top:0;height:" + h + ";z-index:2147483647;display:flex;" +
      "align-items:center;box-sizing:border-box;padding:0 8px;gap:4px;user-select:none;-webkit-user-select:none;" +
      "font:600 15px/1 'Noto Sans',system-ui,sans-serif;cursor:default;}" +
      "#kvl-host-chrome.kvl-overlay{left:auto;background:transparent !important;border-bottom:none !important;}" +
      "#kvl-host-chrome.kvl-overlay .kvl-title{display:none;}" +
      "#kvl-host-chrome.kvl-overlay .kvl-host-chrome-button{background:rgba(0,0,0,.28) !important;color:#fff !important;}" +
      "#kvl-host-chrome .kvl-title{flex:1;overflow:hidden;white-space:nowrap;text-overflow:ellipsis;padding:0 4px;}" +
      ".kvl-host-chrome-button{width:32px;height:32px;border:none;border-radius:8px;background:transparent;" +
      "font-family:'kvl-host-icons';font-size:20px;line-height:1;padding:0;cursor:pointer;color:inherit;" +
      "display:inline-flex;align-items:center;justify-content:center;flex:none;}" +
      "#kvl-host-chrome-menu{position:fixed;top:" + (o.chromeHeight - 4) + "px;right:44px;min-width:140px;" +
      "border-radius:8px;padding:4px;z-index:2147483647;display:none;font:14px 'Noto Sans',system-ui,sans-serif;}" +
      "#kvl-host-chrome-menu div{padding:8px 12px;border-radius:6px;cursor:pointer;}" +
      "html.kvl-has-host-chrome body{margin-top:" + h + " !important;}";
    return s;
  }

  // Light text on a dark header colour the mini program chose, the theme's text on the theme's own.
  function textOn(background, c) {
    var m = /^#([0-9a-f]{2})([0-9a-f]{2})([0-9a-f]{2})$/i.exec(background || "");
    if (!m || background.toUpperCase() === String(c.fill04).toUpperCase()) return null;
    var luma = 0.2126 * parseInt(m[1], 16) + 0.7152 * parseInt(m[2], 16) + 0.0722 * parseInt(m[3], 16);
    return luma < 140 ? "#FFFFFF" : "#121212";
  }

  function paint() {
    if (!root || !state) return;
    var c = state.hostColors || options.defaultHostColors;
    var fx = state.hostEffects || options.defaultHostEffects;
    var background = state.headerColor || c.fill04;
    var onHeader = textOn(background, c);
    root.style.background = background;
    root.style.color = onHeader || c.text01;
    root.style.borderBottom = "1px solid " + c.line03;
    parts.title.textContent = state.title || options.defaultTitle;
    parts.back.style.display = state.backButtonVisible ? "" : "none";
    var hover = c.buttonHoverBg;
    [parts.back, parts.more, parts.close].forEach(function (b) {
      b.style.color = onHeader || c.icon02;
      b.onmouseenter = function () { b.style.background = hover; };
      b.onmouseleave = function () { b.style.background = "transparent"; };
    });
    parts.menu.style.background = c.background02;
    parts.menu.style.color = c.text01;
    parts.menu.style.boxShadow = fx.menuShadow;
    document.documentElement.style.colorScheme = state.colorScheme;
  }

  function mount() {
    if (root || !options || !document.body) return;
    var o = options;
    (document.head || document.documentElement).appendChild(style(o));
    root = document.createElement("div");
    root.id = "kvl-host-chrome";
    if (o.displayMode === "fullscreen") root.className = "kvl-overlay";
    else document.documentElement.classList.add("kvl-has-host-chrome");
    parts.back = button("back", o.icons.back, function () { post("back"); });
    parts.title = document.createElement("div");
    parts.title.className = "kvl-title";
    parts.more = button("more", o.icons.more, function () {
      parts.menu.style.display = parts.menu.style.display === "block" ? "none" : "block";
    });
    parts.close = button("close", o.icons.close, function () { post("close"); });
    parts.menu = document.createElement("div");
    parts.menu.id = "kvl-host-chrome-menu";
    var minimize = document.createElement("div");
    minimize.textContent = "Minimize";
    minimize.addEventListener("click", function () { parts.menu.style.display = "none"; post("minimize"); });
    var reload = document.createElement("div");
    reload.textContent = "Reload";
    reload.addEventListener("click", function () { parts.menu.style.display = "none"; g.location.reload(); });
    parts.menu.appendChild(minimize);
    parts.menu.appendChild(reload);
    root.appendChild(parts.back);
    root.appendChild(parts.title);
    root.appendChild(parts.more);
    root.appendChild(parts.close);
    root.addEventListener("mousedown", function (e) { if (e.button === 0) post("drag"); });
    document.addEventListener("click", function () { parts.menu.style.display = "none"; });
    document.body.appendChild(root);
    document.body.appendChild(parts.menu);
    if (!state)
      state = { title: o.defaultTitle, backButtonVisible: false, headerColor: o.defaultHostColors.fill04,
                colorScheme: "light", hostColors: o.defaultHostColors, hostEffects: o.defaultHostEffects };
    paint();
  }

  g.__kvl_install_desktop_host_chrome = function (installOptions) {
    options = installOptions;
    if (document.body) mount();
    else document.addEventListener("DOMContentLoaded", mount);
  };

  g.__kvl_desktop_host_chrome_update = function (update) {
    state = update;
    mount();
    paint();
  };
})(typeof globalThis !== "undefined" ? globalThis : window);
