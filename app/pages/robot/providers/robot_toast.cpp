/*
 * Sends a bot toast to the sink held by `robotToast()` when one is set, else to the design toast,
 * and drops it when neither exists.
 */
#include "app/pages/robot/providers/robot_toast.h"

#include "kvl_design/src/components/toast/toast.h"

namespace korvella::robot {

RobotToastSink& robotToast() {
  static RobotToastSink sink;
  return sink;
}

void showRobotToast(RobotToastStyle style, const QString& text) {
  if (robotToast()) {
    robotToast()(style, text);
    return;
  }
  auto* toast = design::Toast::instance();
  if (!toast) return;
  if (style == RobotToastStyle::error)
    toast->error(text);
  else
    toast->info(text);
}

}  // namespace korvella::robot
