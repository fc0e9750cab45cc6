// The 19 preset colours in rows of five, the custom-colour button after the fourth row's colours, and
// "Reset" (the default grey). A tap selects and reports a colour; a pressed circle is veiled white.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Roles

Item {
    id: root
    property color selectedColor: "white"
    signal picked(color c)
    signal customRequested()
    implicitWidth: 360
    implicitHeight: grid.implicitHeight + reset.implicitHeight + 40

    Grid {
        id: grid
        y: 16
        anchors.horizontalCenter: parent.horizontalCenter
        columns: 5
        columnSpacing: (root.width - 32 - 5 * 44) / 4
        rowSpacing: 16
        Repeater {
            model: RoleColors.presets
            Rectangle {
                required property int index
                required property color modelData
                objectName: "preset_" + (index + 1)
                width: 44; height: 44; radius: 22
                color: modelData
                KvlIcon {
                    anchors.centerIn: parent
                    visible: Qt.colorEqual(root.selectedColor, parent.modelData)
                    codePoint: 0xF21F
                    size: 24
                    color: "white"
                }
                Rectangle {
                    anchors.fill: parent
                    radius: 22
                    color: "white"
                    opacity: tap.pressed ? 0.4 : 0
                    Behavior on opacity { NumberAnimation { duration: 100 } }
                }
                MouseArea {
                    id: tap
                    anchors.fill: parent
                    onClicked: { root.selectedColor = parent.modelData; root.picked(parent.modelData) }
                }
            }
        }
        Rectangle {
            objectName: "presetCustom"
            width: 44; height: 44; radius: 22
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0.0; color: Qt.hsva(0.0, 0.8, 1, 1) }
                GradientStop { position: 0.33; color: Qt.hsva(0.33, 0.8, 1, 1) }
                GradientStop { position: 0.66; color: Qt.hsva(0.66, 0.8, 1, 1) }
                GradientStop { position: 1.0; color: Qt.hsva(0.9, 0.8, 1, 1) }
            }
            Text {
                anchors.centerIn: parent
                text: "+"
                font { family: Theme.controls.fontFamily; pixelSize: 24; weight: Font.DemiBold }
                color: "white"
            }
            MouseArea { anchors.fill: parent; onClicked: root.customRequested() }
        }
    }
    AppTextButton {
        id: reset
        objectName: "presetReset"
        anchors { top: grid.bottom; topMargin: 12; horizontalCenter: parent.horizontalCenter }
        label: Tr.rlReset
        pressHandler: () => {
            const c = RoleColors.opaque(RoleColors.defaultColor)
            root.selectedColor = c
            root.picked(c)
        }
    }
}
