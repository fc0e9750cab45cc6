// One claim-role question with several answers: "N.title (Multiple choice)", then a check-box row per answer.
// `value` is {title, options, ticked}; a tap reports the answer's index (the form refuses ticks past the limit).
import QtQuick
import Korvella.Design
import Korvella.L10n

Column {
    id: field
    property string name: ""
    property int number: 1
    property var value: null
    signal toggled(string name, int index)
    objectName: "checkboxQuestion_" + name
    spacing: 8
    visible: value !== null

    Text {
        width: field.width
        wrapMode: Text.Wrap
        text: field.value ? field.number + "." + field.value.title + " (" + Tr.crMultipleChoiceMark + ")" : ""
        font { family: Theme.controls.fontFamily; pixelSize: 15; weight: Font.DemiBold }
        color: Theme.tokens.colors.text01
    }
    Repeater {
        model: field.value ? field.value.options : []
        delegate: Item {
            id: row
            required property var modelData
            required property int index
            readonly property bool ticked: field.value && field.value.ticked.indexOf(index) >= 0
            objectName: field.name + "_option_" + index
            width: field.width
            height: Math.max(36, label.implicitHeight + 12)
            AppCheckbox {
                id: box
                width: 20; height: 20
                anchors.verticalCenter: parent.verticalCenter
                value: row.ticked
                changeHandler: function() { field.toggled(field.name, row.index) }
            }
            Text {
                id: label
                anchors { left: box.right; leftMargin: 10; right: parent.right; verticalCenter: parent.verticalCenter }
                wrapMode: Text.Wrap
                text: row.modelData
                font { family: Theme.controls.fontFamily; pixelSize: 14 }
                color: Theme.tokens.colors.text01
            }
            MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: field.toggled(field.name, row.index) }
        }
    }
}
