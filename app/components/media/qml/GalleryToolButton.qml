// One button of the desktop gallery's toolbar: a glyph in the dark tokens with its label as a tooltip below.
import QtQuick
import Korvella.Design

KvlTooltip {
    id: root
    property int glyph: 0
    property string label: ""
    property bool disabled: false
    signal tapped()

    message: label
    direction: KvlTooltip.Down
    delay: 0
    maxWidth: 256
    width: 32
    height: 32

    UIFeedback2 {
        id: button
        objectName: root.objectName + "Button"
        width: 32
        height: 32
        enabled: !root.disabled
        onTapped: root.tapped()
        Rectangle {
            anchors.fill: parent
            radius: 6
            color: button.pressed ? Qt.rgba(1, 1, 1, 0.16) : "transparent"
        }
        KvlIcon {
            anchors.centerIn: parent
            codePoint: root.glyph
            size: 18
            color: root.disabled ? ThemeSwitcher.darkTheme.colors.icon03 : ThemeSwitcher.darkTheme.colors.icon01
        }
    }
}
