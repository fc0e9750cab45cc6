/*
 * Registers GET routes that serve HTML pages and sample downloads from memory. Pages and ordinary
 * files are built once at registration and stored as ready answers, while the two streamed
 * downloads go through lambdas that build an answer for each request. Those two answers carry a
 * takeOver function that writes the raw HTTP reply to the socket, header included, and then closes
 * the connection. Some routes depend on each other: the radar page links to the map page and the
 * forecast's script downloads the report, so those paths have to change in both places.
 */
#include "tools/fake_service/routes_mini_programs.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtNetwork/QTcpSocket>

#include "tools/fake_service/demo_data.h"

namespace korvella::fake {

namespace {

// no-store keeps a browser from reusing an old copy, so opening a page again fetches it again. The
// charset matters because the forecast holds raw UTF-8 text such as the degree sign and the
// weather symbols.
Answer page(const QByteArray& html) {
  Answer a;
  a.headers = {{"Content-Type", "text/html; charset=utf-8"}, {"Cache-Control", "no-store"}};
  a.body = html;
  return a;
}

// The radar the demo bot's h5 command opens: an ordinary page with a link to a second one.
const char* const kRadar = R"html(<!doctype html>
<html><head><meta charset="utf-8"><title>Rain radar</title>
<style>body{font-family:sans-serif;margin:0;background:#0f2a44;color:#fff}
header{padding:24px 20px;background:linear-gradient(135deg,#1d5f9e,#0f2a44)}
h1{margin:0;font-size:24px}.ring{margin:32px auto;width:220px;height:220px;border-radius:50%;
border:2px solid #4fc3f7;box-shadow:0 0 0 30px rgba(79,195,247,.15),0 0 0 60px rgba(79,195,247,.08)}
a{display:block;margin:0 20px;padding:14px;border-radius:10px;background:#4fc3f7;color:#0f2a44;
text-align:center;text-decoration:none;font-weight:600}</style></head>
<body><header><h1>Rain radar</h1><p>Light showers moving east, 12 km/h</p></header>
<div class="ring"></div><a id="map" href="/web-pages/radar/map">Open the map</a></body></html>)html";

// Reached through the link in kRadar, whose href has to equal the path registered for this page.
const char* const kRadarMap = R"html(<!doctype html>
<html><head><meta charset="utf-8"><title>Radar map</title>
<style>body{font-family:sans-serif;margin:20px;background:#eef5fb;color:#0f2a44}</style></head>
<body><h1>Radar map</h1><p>Showers over the coast until the evening.</p></body></html>)html";

// Unlike page(), this sets no caching rule.
Answer file(const QByteArray& bytes, const QByteArray& type) {
  Answer a;
  a.headers = {{"Content-Type", type}};
  a.body = bytes;
  return a;
}

// Two header lines of 9 and 14 bytes and then 4096 filler bytes, 4119 in total, so the size is the
// same on each run.
QByteArray reportBytes() { return QByteArray("%PDF-1.4\n% demo report\n") + QByteArray(4096, 'r'); }

// The demo forecast: the user's nickname, a header in the forecast's colour and a download.
const char* const kForecast = R"html(<!doctype html>
<html><head><meta charset="utf-8"><title>Forecast</title>
<style>
  body { margin: 0; font-family: 'Noto Sans', sans-serif; background: #0f6cbd; color: #fff; }
  main { padding: 24px; }
  h1 { font-size: 22px; margin: 0 0 4px; }
  .city { opacity: .85; margin-bottom: 20px; }
  .now { font-size: 64px; font-weight: 300; }
  ul { list-style: none; padding: 0; display: grid; grid-template-columns: repeat(5, 1fr); gap: 8px; }
  li { background: rgba(255,255,255,.14); border-radius: 12px; padding: 10px 4px; text-align: center; }
  button { margin-top: 20px; width: 100%; padding: 12px; border: none; border-radius: 10px; font-size: 15px;
           background: #fff; color: #0f6cbd; cursor: pointer; }
  #status { margin-top: 12px; font-size: 13px; opacity: .9; min-height: 18px; }
</style></head>
<body><main>
  <h1 id="hello">Hello</h1>
  <div class="city">Lisbon · next five days</div>
  <div class="now">19°</div>
  <ul><li>Thu<br>☀️<br>21°</li><li>Fri<br>⛅<br>19°</li><li>Sat<br>🌧️<br>16°</li><li>Sun<br>⛅<br>18°</li>
      <li>Mon<br>☀️<br>22°</li></ul>
  <button id="download">Download the forecast (PDF)</button>
  <div id="status"></div>
</main>
<script>
  window.__heard = [];
  (function () {
    var kvl = window.kvl;
    if (!kvl) { document.getElementById('status').textContent = 'Open this page from Korvella.'; return; }
    ['theme_changed', 'viewport_changed', 'download_file_progress', 'download_file_success', 'download_file_fail']
      .forEach(function (name) { kvl.on(name, function (p) { window.__heard.push({ name: name, payload: p }); }); });
    kvl.init().then(function (info) { window.__init = info; return kvl.getUserInfo(); }).then(function (user) {
      window.__user = user;
      document.getElementById('hello').textContent = 'Hello, ' + (user.nickname || user.username || 'there');
      return kvl.setHeaderColor('#0F6CBD');
    }).then(function () { return kvl.ready(); }).then(function () { window.__ready = true; });
    document.getElementById('download').addEventListener('click', function () {
      var status = document.getElementById('status');
      kvl.downloadFile(location.origin + '/mini-programs/files/report.pdf', {
        onProgress: function (p) { status.textContent = 'Downloading… ' + p + '%'; },
        onSuccess: function (path) { status.textContent = 'Saved to ' + path; },
        onFail: function (m) { status.textContent = 'Download failed: ' + m; }
      });
    });
  })();
</script></body></html>)html";

// A page that records every event and lets tests call the bridge.
const char* const kProbe = R"html(<!doctype html>
<html><head><meta charset="utf-8"><title>Probe</title>
<style>body { background: Canvas; color: CanvasText; font-family: 'Noto Sans', sans-serif; padding: 16px; }</style>
</head>
<body><p>Probe: this page records the events it hears.</p>
<script>
  window.__heard = [];
  window.__replies = {};
  if (window.kvl) {
    ['theme_changed', 'viewport_changed', 'back_button_clicked', 'download_file_progress', 'download_file_success',
     'download_file_fail'].forEach(function (name) {
      if (name === 'back_button_clicked' && location.search.indexOf('back=1') < 0) return;
      window.kvl.on(name, function (p) { window.__heard.push({ name: name, payload: p === undefined ? null : p }); });
    });
  }
  window.__call = function (key, method, params) {
    window.kvl.call(method, params).then(function (data) { window.__replies[key] = { ok: true, data: data }; },
                                         function (error) { window.__replies[key] = { ok: false, error: error }; });
  };
</script></body></html>)html";

// A header without a length: the body ends when the connection closes.
Answer withoutLength(const QByteArray& body) {
  Answer a;
  // The body is captured by value because the function runs later, when the parameter of
  // withoutLength() is gone.
  a.takeOver = [body](QTcpSocket* socket) {
    socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nConnection: close\r\n\r\n");
    socket->write(body);
    socket->flush();
    // disconnectFromHost() lets pending bytes go out before it closes; abort() would drop them and
    // cut the body short.
    socket->disconnectFromHost();
  };
  return a;
}

// 4 KiB every 20 ms, so a test can abort or close in the middle.
Answer slowly(int size) {
  Answer a;
  a.takeOver = [size](QTcpSocket* socket) {
    // The full size is announced up front, so a client can work out progress and can tell a
    // transfer cut off halfway from a finished one.
    socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                  QByteArray::number(size) + "\r\nConnection: close\r\n\r\n");
    // As a child of the socket the timer is deleted with it, so it can't tick after the socket is
    // gone.
    auto* timer = new QTimer(socket);
    // The count has to last from tick to tick. The lambda isn't mutable, so it changes the number
    // through a shared pointer.
    auto sent = std::make_shared<int>(0);
    QPointer<QTcpSocket> guard(socket);
    QObject::connect(timer, &QTimer::timeout, socket, [guard, timer, sent, size] {
      // When the client aborts or closes, the next tick ends the transfer here instead of writing
      // on to a closed socket.
      if (!guard || guard->state() != QAbstractSocket::ConnectedState) return timer->stop();
      // The last step is cut to what is left, so the body matches the announced length: 10000
      // bytes go out as 4096, 4096 and 1808.
      const int n = std::min(4096, size - *sent);
      guard->write(QByteArray(n, 's'));
      *sent += n;
      // With kSlowFileSize this holds at tick 64 (262144 / 4096), after about 1.3 seconds.
      if (*sent >= size) {
        timer->stop();
        guard->disconnectFromHost();
      }
    });
    timer->start(20);
  };
  return a;
}

}  // namespace

void installMiniProgramPages(FakeService& s) {
  s.route("GET", "/mini-programs/forecast", page(kForecast));
  // The probe listens for back_button_clicked only when its address contains back=1; the other
  // events it records in any case.
  s.route("GET", "/mini-programs/probe", page(kProbe));
  s.route("GET", "/web-pages/radar", page(kRadar));
  s.route("GET", "/web-pages/radar/map", page(kRadarMap));
  // The forecast page's download button asks for this exact path on its own origin.
  s.route("GET", "/mini-programs/files/report.pdf", file(reportBytes(), "application/pdf"));
  s.route("GET", "/mini-programs/files/picture.png", file(demoPng(64, 64), "image/png"));
  s.route("GET", "/mini-programs/files/stream.bin",
          [](const Request&) { return withoutLength(QByteArray(10000, 'n')); });
  s.route("GET", "/mini-programs/files/slow.bin", [](const Request&) { return slowly(kSlowFileSize); });
  // A 500 with a JSON body, for the path where a download fails at once.
  s.route("GET", "/mini-programs/files/broken.bin", Answer::json(Json{{"error", "gone"}}, 500));
}

}  // namespace korvella::fake
