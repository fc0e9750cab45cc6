// The meeting page as the bridge sees it: a place to run scripts and await their value.
#pragma once

#include <QtCore/QString>

#include <qcoro/qcorotask.h>

#include "chime_bridge/models/chime_models.h"

namespace korvella::chime {

class ChimePageController {
 public:
  virtual ~ChimePageController() = default;
  // Runs `body` as the body of an async function in the page and gives the value it resolves to (null for
  // none). Throws std::runtime_error with the page's error text, or "no answer" when the page does not settle in
  // time.
  virtual QCoro::Task<Json> evaluateAsyncFunction(QString body) = 0;
};

}  // namespace korvella::chime
