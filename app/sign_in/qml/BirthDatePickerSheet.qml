// The birth-date picker: year, month and day wheels between 1 January 1970 and the age limit's latest date,
// under "Cancel", the title and "OK".
import QtQuick
import QtQuick.Controls
import Korvella.Design
import Korvella.L10n
import Korvella.Components

Popup {
    id: sheet
    objectName: "birthDatePicker"
    property var model: null
    modal: true
    padding: 0
    width: Math.min(parent ? parent.width : 420, 420)
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? parent.height - height : 0
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onAboutToShow: model.openPicker()
    background: Rectangle {
        radius: 16
        color: Theme.tokens.colors.background03
    }

    contentItem: Column {
        Item {
            width: sheet.width
            height: 56
            Text {
                objectName: "birthPickerCancel"
                anchors.left: parent.left
                anchors.leftMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                text: Tr.authCancel
                font.family: Theme.controls.fontFamily
                font.pixelSize: 16
                color: Theme.tokens.colors.text02
                MouseArea { anchors.fill: parent; anchors.margins: -8; onClicked: sheet.close() }
            }
            Text {
                anchors.centerIn: parent
                text: Tr.dateSelection
                font.family: Theme.controls.fontFamily
                font.pixelSize: 16
                font.weight: Font.DemiBold
                color: Theme.tokens.colors.text01
            }
            Text {
                objectName: "birthPickerOk"
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                text: Tr.authOk
                font.family: Theme.controls.fontFamily
                font.pixelSize: 16
                color: Theme.tokens.colors.primary03
                MouseArea {
                    anchors.fill: parent
                    anchors.margins: -8
                    onClicked: {
                        sheet.model.confirmPicker()
                        sheet.close()
                    }
                }
            }
        }
        Row {
            id: heads
            x: wheels.x
            spacing: wheels.spacing
            height: 24
            Repeater {
                model: [Tr.wheelYear, Tr.wheelMonth, Tr.wheelDay]
                Text {
                    required property string modelData
                    width: 72
                    horizontalAlignment: Text.AlignHCenter
                    text: modelData
                    font.pixelSize: 14
                    color: Theme.tokens.colors.text03
                }
            }
        }
        Row {
            id: wheels
            spacing: (sheet.width - 3 * 72) / 4
            x: spacing
            bottomPadding: 24
            Repeater {
                model: 3
                PickerColumn {
                    id: wheel
                    required property int index
                    objectName: "birthWheel" + index
                    width: 72
                    revision: sheet.model ? sheet.model.wheelsRevision : 0
                    itemCount: { revision; return sheet.model ? sheet.model.count(index) : 0 }
                    firstValue: { revision; return sheet.model ? sheet.model.first(index) : 0 }
                    selectedValue: { revision; return sheet.model ? sheet.model.selected(index) : 0 }
                    labelBuilder: v => index === 0 ? String(v) : (v < 10 ? "0" + v : String(v))
                    onSelected: i => sheet.model.select(index, firstValue + i)
                    // A turn out of range, or a shorter month, puts the wheel back on the kept value.
                    function sync() {
                        const want = selectedValue - firstValue
                        if (want >= 0 && want < itemCount && (currentIndex !== want || !moving)) jumpTo(want)
                    }
                    onRevisionChanged: Qt.callLater(sync)
                    Connections {
                        target: sheet
                        function onOpened() { wheel.sync() }
                    }
                }
            }
        }
    }
}
