// The desktop menu entry that shares a post's link to channels of its community.
#pragma once

#include <QtCore/QString>

#include <string>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/models/content/post.h"
#include "provider/src/provider.h"

namespace korvella::app::post {

struct ShareToChannelMenuItem {
  ShareToChannelMenuItem(provider::Container& container, models::PostModel post, std::string link)
      : container(container), post(std::move(post)), link(std::move(link)) {}
  QString label() const;  // "Share to Channel"
  static constexpr int glyph = 0xF1CA;
  // Lets the user choose among the community's text and announcement channels and sends the link there;
  // "Link sent" and the repost event follow a send that reached at least one.
  QCoro::Task<> action();

  provider::Container& container;
  models::PostModel post;
  std::string link;
};

// "Share to" and the target: a space between them, except in Chinese, which writes none.
QString shareToLabel(const QString& target);

}  // namespace korvella::app::post
