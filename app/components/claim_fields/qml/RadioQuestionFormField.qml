// One claim-role question with a single answer: "N.title", then a radio row per answer. `value` is
// {title, options, chosen} (chosen -1 until picked); a tap reports the answer's index.
import QtQuick
import Korvella.Design

Column {
    id: field
    property string name: ""
    property int number: 1
    property var value: null
    signal picked(string name, int index)
    objectName: "radioQuestion_" + name
    spacing: 8
    visible: value !== null

    Text {
        width: field.width
        wrapMode: Text.Wrap
        text: field.value ? field.number + "." + field.value.title : ""
        font { family: Theme.controls.fontFamily; pixelSize: 15; weight: Font.DemiBold }
        color: Theme.tokens.colors.text01
    }
    Repeater {
        model: field.value ? field.value.options : []
        delegate: Item {
            id: row
            required property var modelData
            required property int index
            readonly property bool chosen: field.value && field.value.chosen === index
            objectName: field.name + "_option_" + index
            width: field.width
            height: Math.max(36, label.implicitHeight + 12)
            Rectangle {
                id: dot
                width: 20; height: 20; radius: 10
                anchors.verticalCenter: parent.verticalCenter
                color: "transparent"
                border.width: row.chosen ? 6 : 1.5
                border.color: row.chosen ? Theme.controls.schemePrimary : Theme.tokens.colors.text03
            }
            Text {
                id: label
                anchors { left: dot.right; leftMargin: 10; right: parent.right; verticalCenter: parent.verticalCenter }
                wrapMode: Text.Wrap
                text: row.modelData
                font { family: Theme.controls.fontFamily; pixelSize: 14 }
                color: Theme.tokens.colors.text01
            }
            MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: field.picked(field.name, row.index) }
        }
    }
}
