// Where the bot state shows its toasts: the design toast by default, a recorder in tests, which run without a
// window to hold the pill.
#pragma once

#include <functional>

#include <QtCore/QString>

namespace korvella::robot {

enum class RobotToastStyle { info, error };

using RobotToastSink = std::function<void(RobotToastStyle, const QString&)>;
RobotToastSink& robotToast();
void showRobotToast(RobotToastStyle style, const QString& text);

}  // namespace korvella::robot
