// A row with a radio button of the nearest RadioGroup; outside a group a tap does nothing.
import QtQuick
import QtQuick.Templates as T
import Korvella.Design
import Korvella.Components

ListItem {
    id: row
    property var value: undefined
    property bool enabled_: true

    property Item group: null
    function findGroup() {
        for (let p = parent; p; p = p.parent)
            if (p.kvlRadioGroup === true)
                return p
        return null
    }
    Component.onCompleted: group = findGroup()
    onParentChanged: group = findGroup()

    readonly property bool chosen: group !== null && group.groupValue === value
    function choose() {
        if (group && typeof group.changeHandler === "function")
            group.changeHandler(row.value)
    }
    tapHandler: function() { row.choose() }
    trailing: Component {
        T.RadioButton {
            id: radio
            objectName: "radio"
            enabled: row.enabled_ && !row.resolvedDisabled
            checked: row.chosen
            checkable: false
            hoverEnabled: true
            focusPolicy: Qt.NoFocus
            implicitWidth: 20
            implicitHeight: 20
            onClicked: row.choose()
            indicator: Rectangle {
                width: 20
                height: 20
                radius: 10
                color: "transparent"
                border.width: 2
                border.color: !radio.enabled ? Theme.tokens.colors.line03
                            : radio.checked ? Theme.controls.radioFill(true) : Theme.controls.radioFill(false)
                Rectangle {
                    anchors.centerIn: parent
                    visible: radio.checked
                    width: 10
                    height: 10
                    radius: 5
                    color: radio.enabled ? Theme.controls.radioFill(true) : Theme.tokens.colors.line03
                }
            }
            contentItem: Item {}
        }
    }
}
