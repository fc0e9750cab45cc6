// The area under an input toolbar kept as high as the software keyboard (at least 150 px) while reserveSpace,
// so a panel can take the keyboard's place without the layout jumping; otherwise only the safe bottom.
import QtQuick
import Korvella.Components

Item {
    id: area
    property alias reserveSpace: inset.reserveSpace
    property alias safeBottom: inset.safeBottom
    property var onKeyboardVisibilityChanged: null
    property alias child: holder.data
    readonly property alias state: inset

    KeyboardInsetState {
        id: inset
        onKeyboardVisibilityChanged: visible => {
            if (typeof area.onKeyboardVisibilityChanged === "function")
                area.onKeyboardVisibilityChanged(visible)
        }
    }

    implicitHeight: inset.areaHeight
    clip: true
    Behavior on implicitHeight { NumberAnimation { duration: 250; easing.type: Easing.OutCubic } }

    Item {
        id: holder
        anchors.fill: parent
        visible: inset.reserveSpace
    }
}
