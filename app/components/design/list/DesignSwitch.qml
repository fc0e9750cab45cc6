// The design's switch: its track and thumb, larger on a phone browser. It reports clicks and never flips itself;
// the caller binds `checked` to the value it shows.
import QtQuick
import QtQuick.Templates as T
import Korvella.Design
import Korvella.Components

T.Switch {
    id: control
    readonly property bool large: FormRules.mobileBrowser
    checkable: false
    hoverEnabled: true
    focusPolicy: Qt.NoFocus
    implicitWidth: large ? 56 : 44
    implicitHeight: large ? 32 : 25
    indicator: Rectangle {
        objectName: "switchTrack"
        width: control.width
        height: control.height
        radius: height / 2
        color: control.checked ? Theme.tokens.colors.schemesPrimary
                               : Theme.tokens.colors.schemesSurfaceContainerHighest
        Rectangle {
            objectName: "switchThumb"
            readonly property real side: control.checked ? parent.height - 6 : parent.height - 10
            width: side
            height: side
            radius: side / 2
            anchors.verticalCenter: parent.verticalCenter
            x: control.checked ? parent.width - side - 3 : 5
            color: Theme.tokens.colors[FormRules.switchThumb(control.hovered, control.visualFocus, control.checked)]
            Behavior on x { NumberAnimation { duration: 120 } }
        }
    }
    contentItem: Item {}
}
