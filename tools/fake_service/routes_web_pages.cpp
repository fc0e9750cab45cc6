/*
 * Registers a fixed set of GET pages on a FakeService, each showing a reader of page metadata one
 * particular case: competing tags, odd whitespace, missing data, another charset, redirects, an
 * error, a slow answer and a large body. htmlPage() assembles the markup, while html() and
 * redirect() wrap it or a location into an Answer. Most routes hold a ready-made Answer; those
 * with a path parameter compute theirs per request.
 */
#include "tools/fake_service/routes_web_pages.h"

#include "tools/fake_service/demo_data.h"

namespace korvella::fake {

QByteArray htmlPage(const QByteArray& head, const QByteArray& body) {
  return "<!DOCTYPE html><html><head>" + head + "</head><body>" + body + "</body></html>";
}

namespace {

Answer html(const QByteArray& body, int status = 200, QByteArray contentType = "text/html; charset=utf-8") {
  Answer a;
  a.status = status;
  a.headers = {{"Content-Type", contentType}};
  a.body = body;
  return a;
}

Answer redirect(const QByteArray& location, int status = 302) {
  Answer a;
  a.status = status;
  a.headers = {{"Location", location}};
  return a;
}

// Every source carries a different value, so the result shows which tag won. The padded Og title
// also shows whether blanks are trimmed, and the Twitter image is relative while the Og one is
// absolute.
const QByteArray kAllMeta =
    "<title>Html title</title><meta name=\"description\" content=\"Html description\">"
    "<meta name=\"twitter:title\" content=\"Twitter title\"><meta name=\"twitter:image\" content=\"/tw.png\">"
    "<meta property=\"og:title\" content=\" Og title \"><meta property=\"og:description\" content=\"Og description\">"
    "<meta property=\"og:image\" content=\"https://cdn.example.com/og.png\">";

}  // namespace

void installWebPages(FakeService& s) {
  // The demo's page, with its own picture.
  s.route("GET", "/pages/harbour-guide",
          html(htmlPage("<title>Harbour guide</title><meta property=\"og:title\" content=\"The harbour guide\">"
                        "<meta property=\"og:description\" content=\"Where to moor, eat and sleep around the old "
                        "harbour, with a walk for every season.\"><meta property=\"og:image\" "
                        "content=\"/pages/harbour-guide.png\">")));
  Answer picture;
  picture.headers = {{"Content-Type", "image/png"}};
  picture.body = demoBannerPng(640, 360, 0x1ABC9C, 0x5865F2);
  // Has to match the relative og:image of the guide page above.
  s.route("GET", "/pages/harbour-guide.png", picture);
  s.route("GET", "/pages/og", html(htmlPage(kAllMeta)));
  // Twitter over the plain head; a blank Twitter description falls back to the head's.
  s.route("GET", "/pages/twitter",
          html(htmlPage("<title>Html title</title><meta name=\"description\" content=\"Html description\">"
                        "<meta property=\"twitter:title\" content=\"By property\">"
                        "<meta name=\"twitter:title\" content=\"Twitter title\">"
                        "<meta name=\"twitter:description\" content=\"  \">")));
  // The title is wrapped in line breaks, and the body holds a second title and an image that can
  // be told apart from the head's values.
  s.route("GET", "/pages/plain",
          html(htmlPage("<title>\n  Plain title\n</title><meta name=\"description\" content=\"Plain description\">",
                        "<title>Body title</title><img src=\"/body.png\">")));
  // Padded and without a leading slash: resolved against this page, it is /pages/img/a.png.
  s.route("GET", "/pages/relative-image", html(htmlPage("<meta name=\"twitter:image\" content=\" img/a.png \">")));
  s.route("GET", "/pages/nothing", html(htmlPage("", "<p>Only text</p>")));
  // Has a usable title in spite of the 404, so status and content disagree.
  s.route("GET", "/pages/missing", html(htmlPage("<title>Not found</title>"), 404));
  // The single byte E9 is an accented e in ISO-8859-1 but not valid UTF-8 here, so the title reads
  // correctly only if the charset of the header is honoured.
  s.route("GET", "/pages/latin1", html(htmlPage("<title>Caf\xe9</title>"), 200, "text/html; charset=iso-8859-1"));
  // /pages/hop/N redirects N times (relative locations), then serves the full page.
  s.route("GET", "/pages/hop/:n", [](const Request& r) {
    // Text that is no number gives 0 and so the final page. From 3 the chain is 301 to 2, 307 to
    // 1, 301 to 0, then the page, which mixes permanent and temporary redirects.
    const int n = r.params.value("n").toInt();
    if (n <= 0) return html(htmlPage(kAllMeta));
    return redirect("/pages/hop/" + QByteArray::number(n - 1), n % 2 ? 301 : 307);
  });
  // Leaves HTTP for another scheme.
  s.route("GET", "/pages/to-file", redirect("file:///etc/hostname"));
  s.route("GET", "/pages/to-private", redirect("http://10.0.0.1/pages/og"));
  // The caller passes the port in the path, so the target can be a server whose port is known only
  // at run time.
  s.route("GET", "/pages/to-localhost/:port", [](const Request& r) {
    return redirect("http://localhost:" + r.params.value("port").toUtf8() + "/pages/og");
  });
  // Five hops by hand, then the network layer's redirect to a private address.
  s.route("GET", "/pages/late-private/:n", [](const Request& r) {
    // Starting at 5, five redirects lead to 0, and the sixth points to the private address.
    const int n = r.params.value("n").toInt();
    if (n <= 0) return redirect("http://192.168.1.1/pages/og");
    return redirect("/pages/late-private/" + QByteArray::number(n - 1));
  });
  Answer slow = html(htmlPage("<title>Slow</title>"));
  // Delays the answer by a minute, for clients that give up earlier.
  slow.delay = std::chrono::seconds(60);
  s.route("GET", "/pages/slow", slow);
  // The body is 3,145,728 bytes, but the title comes ahead of it, so a reader that stops early can
  // still find it.
  s.route("GET", "/pages/huge", html(htmlPage("<title>Huge</title>", QByteArray(3 * 1024 * 1024, 'x'))));
}

}  // namespace korvella::fake
