// A network manager that ends with the application.
//
// A manager runs a thread of its own that opens a connection, host lookup first, whenever a queued request gets its
// turn. One kept in a static, or parented to the application (whose children go after the instance pointer is
// cleared), outlives the application; a lookup begun after the application has gone crashes the process at exit.
// Each of these is deleted while the application is still there, with its replies; whoever awaits a reply is never
// called back. Made and closed on the main thread.
#pragma once

#include <functional>
#include <memory>

class QNetworkAccessManager;

namespace korvella::dal {

class AppBoundNetwork {
 public:
  // onClosed runs right after the manager has gone, to drop what waited for it.
  explicit AppBoundNetwork(std::function<void()> onClosed = {});
  ~AppBoundNetwork();
  AppBoundNetwork(const AppBoundNetwork&) = delete;
  AppBoundNetwork& operator=(const AppBoundNetwork&) = delete;

  // Null once the application has ended: a request then has nowhere to go.
  QNetworkAccessManager* get() const { return manager_.get(); }

 private:
  static void closeAll();

  std::unique_ptr<QNetworkAccessManager> manager_;
  std::function<void()> onClosed_;
};

}  // namespace korvella::dal
