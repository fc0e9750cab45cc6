// The page's main action at its foot, 560 wide at most.
import QtQuick
import Korvella.Design

AppFilledButton {
    anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
    width: parent ? Math.min(560, parent.width - 32) : 360
}
