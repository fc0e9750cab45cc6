// The five wheels (year, month, day, hour, minute) of a local date-time never earlier than a minimum, under a
// header with the title and "Save". onSave gets the selection with seconds zero.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components

Rectangle {
    id: sheet
    property string title: ""
    property alias initialDateTime: wheels.initialDateTime
    property alias minimumDateTime: wheels.minimumDateTime
    property var onSave: null
    readonly property alias wheels: wheels

    implicitWidth: 420
    implicitHeight: header.height + heads.height + 220 + 24
    radius: 16
    color: Theme.tokens.colors.background03

    property int revision: 0
    DateTimeWheelsModel {
        id: wheels
        onSelectionChanged: sheet.revision++
        onBounce: (column, index) => columns.itemAt(column).bounceBackTo(index)
        onDayJump: index => columns.itemAt(DateTimeWheelsModel.Day).jumpTo(index)
    }

    Item {
        id: header
        width: parent.width
        height: 56
        Text {
            anchors.centerIn: parent
            width: parent.width - 2 * 64
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: sheet.title
            font.pixelSize: 16
            font.weight: Font.DemiBold
            color: Theme.tokens.colors.text01
        }
        Text {
            objectName: "saveButton"
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            width: 48
            horizontalAlignment: Text.AlignHCenter
            text: Tr.save
            font.pixelSize: 16
            color: Theme.tokens.colors.primary03
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: if (typeof sheet.onSave === "function") sheet.onSave(wheels.selectedDateTime)
            }
        }
    }

    readonly property var heads: [Tr.wheelYear, Tr.wheelMonth, Tr.wheelDay, Tr.wheelHour, Tr.wheelMinute]
    Row {
        id: heads
        anchors.top: header.bottom
        x: columnsRow.x
        spacing: columnsRow.spacing
        height: 24
        Repeater {
            model: sheet.heads
            Text {
                required property string modelData
                width: 56
                horizontalAlignment: Text.AlignHCenter
                text: modelData
                font.pixelSize: 14
                color: Theme.tokens.colors.text03
            }
        }
    }
    Item {
        id: wheelArea
        anchors.top: heads.bottom
        width: parent.width
        height: 220
        Row {
            id: columnsRow
            spacing: (sheet.width - 5 * 56) / 6
            x: spacing
            Repeater {
                id: columns
                model: 5
                PickerColumn {
                    required property int index
                    objectName: "wheel" + index
                    // Re-read with the selection, so the day count follows the month.
                    itemCount: { sheet.revision; return wheels.values(index).length }
                    firstValue: { sheet.revision; return wheels.values(index)[0] }
                    selectedValue: { sheet.revision; return wheels.selectedValue(index) }
                    revision: sheet.revision
                    isDisabled: v => wheels.isDisabled(index, v)
                    labelBuilder: v => wheels.label(index, v)
                    // The wheel's view is laid out after completion; position it then.
                    Component.onCompleted: {
                        currentIndex = Math.max(0, wheels.selectedIndex(index))
                        Qt.callLater(() => jumpTo(Math.max(0, wheels.selectedIndex(index))))
                    }
                    onSelected: i => wheels.select(index, i)
                }
            }
        }
        // The selection band: two hairlines 43.2 px apart that ignore touches.
        Repeater {
            model: [-21.6, 21.6]
            Rectangle {
                required property real modelData
                enabled: false
                width: parent.width - 32
                x: 16
                y: parent.height / 2 + modelData - 0.4
                height: 0.8
                color: Qt.rgba(Theme.tokens.colors.primary03.r, Theme.tokens.colors.primary03.g,
                               Theme.tokens.colors.primary03.b, 30 / 255)
            }
        }
    }
}
