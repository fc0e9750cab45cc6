// The bar in front of a quoted block of read-only rich text: 3 wide and as tall as the block, at its left edge,
// or at its right edge in right-to-left text. The view chooses its colour and the space to the text.
import QtQuick

Rectangle {
    property bool rightToLeft: false
    x: rightToLeft && parent ? parent.width - width : 0
    width: 3
    height: parent ? parent.height : 0
    radius: 2
}
