import QtQuick
import Korvella.Extension
import Korvella.Design

// Taps on the content do not count as taps outside the focused text field, so the field keeps its focus.
Item {
    default property alias content: box.data
    implicitWidth: box.childrenRect.width
    implicitHeight: box.childrenRect.height

    Item {
        id: box
        anchors.fill: parent
    }
    TapRegion {
        anchors.fill: parent
        groupId: UiUtils.textInputTapGroup
    }
}
