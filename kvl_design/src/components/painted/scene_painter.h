// Items that draw straight with the software scene's painter, as its own nodes do, instead of through a picture:
// a picture on a transparent surface blends antialiased edges differently from the nodes they stand in for.
#pragma once

#include <QtQuick/QSGRenderNode>

class QPainter;
class QQuickWindow;

namespace korvella::design {

// The scene's painter set up for `node`: its place, opacity and clip, within the region the scene repaints
// (drawn again over its own pixels, antialiased edges would darken). Null when the window draws otherwise.
QPainter* scenePainter(QQuickWindow* window, const QSGRenderNode& node, const QSGRenderNode::RenderState* state);

}  // namespace korvella::design
