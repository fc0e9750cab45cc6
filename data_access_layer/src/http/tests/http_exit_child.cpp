// An application that ends with requests in flight on a client kept for the program's life, as the main clients
// are, for the client test: eight GETs of <base>/0..7, six connections to one host and two requests queued behind
// them (tools/testing/exit_child_main.h); "gone" tells whether the client has closed.
#include <memory>
#include <string>

#include "data_access_layer/src/http/http_client.h"
#include "tools/testing/exit_child_main.h"

namespace {

std::shared_ptr<korvella::dal::HttpClient>& client() {
  static std::shared_ptr<korvella::dal::HttpClient> c;
  return c;
}

}  // namespace

int main(int argc, char** argv) {
  return korvella::testing::runUntilTheApplicationEnds(
      argc, argv,
      [](const QString& base) {
        korvella::dal::ClientOptions options;
        options.baseUrl = QUrl(base);
        client() = std::make_shared<korvella::dal::HttpClient>(options);
        for (int i = 0; i < 8; ++i) (void)client()->get(QStringLiteral("/%1").arg(i));
      },
      [] { return std::string(" closed=") + (client()->isClosed() ? "1" : "0"); });
}
