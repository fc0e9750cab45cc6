// The design checkbox: a compact box with a 2 px outline; taps reach `changeHandler` only when enabled.
import QtQuick
import QtQuick.Templates as T
import Korvella.Design

T.CheckBox {
    id: control
    property bool value: false
    property var changeHandler: null

    readonly property bool interactive: enabled && typeof changeHandler === "function"

    checked: value
    checkable: false
    hoverEnabled: true
    focusPolicy: interactive ? Qt.StrongFocus : Qt.NoFocus
    padding: 0
    implicitWidth: 24
    implicitHeight: 24
    onClicked: if (interactive) changeHandler(!value)

    HoverHandler { cursorShape: control.interactive ? Qt.PointingHandCursor : Qt.ForbiddenCursor }

    indicator: Rectangle {
        objectName: "checkBox"
        x: (control.width - width) / 2
        y: (control.height - height) / 2
        width: 18
        height: 18
        radius: Theme.controls.checkboxRadius
        color: control.value ? (control.interactive ? Theme.controls.schemePrimary : Theme.tokens.colors.line03)
                             : "transparent"
        border.width: control.value ? 0 : Theme.controls.checkboxBorderWidth
        border.color: control.interactive ? Theme.tokens.colors.border02 : Theme.tokens.colors.line03

        // The tick: two strokes of an L turned by 45 degrees.
        Item {
            visible: control.value
            anchors.centerIn: parent
            anchors.verticalCenterOffset: -1.5
            width: 10
            height: 5
            rotation: -45
            Rectangle { x: 0; y: 0; width: 2; height: 5; radius: 1; color: Theme.tokens.colors.text05 }
            Rectangle { x: 0; y: 3; width: 10; height: 2; radius: 1; color: Theme.tokens.colors.text05 }
        }
    }
    contentItem: Item {}
}
