// One log entry: the operator, the date, the service's title and, opened, its detail lines.
import QtQuick
import Korvella.Design
import Korvella.Components

Item {
    id: item
    required property int index
    required property string entryId
    required property string nickname
    required property string avatar
    required property string date
    required property string title
    required property int icon
    required property var details
    required property bool expanded
    signal toggled()
    // Only a press animates the details: a row reused for another entry takes that entry's height at once.
    property bool animates: false
    ListView.onReused: {
        animates = false
        visible = true
    }
    // A row waiting in the list's pool is only culled, and the software renderer still draws a culled row's
    // layer: hidden, it draws nothing.
    ListView.onPooled: visible = false
    objectName: "logEntry_" + entryId
    height: body.height + 24
    // The colour beneath the row: the row paints it itself, so its picture is opaque.
    property color background: Theme.tokens.colors.background02
    // Drawn once into a picture of its own and moved as one: the software renderer pays for each of the row's
    // eight pieces in every scrolled frame, and for one picture only while the row stays as it is. Painted over
    // its own opaque ground, the picture hides what lies beneath it from the renderer.
    layer.enabled: true
    Rectangle { anchors.fill: parent; color: item.background }

    Avatar { id: face; x: 16; y: 12; url: item.avatar; size: 32 }
    Column {
        id: body
        anchors { left: face.right; leftMargin: 12; right: parent.right; rightMargin: 16 }
        y: 12
        spacing: 6
        Row {
            width: parent.width
            spacing: 8
            Text {
                width: Math.min(implicitWidth, parent.width - dateText.width - 8)
                elide: Text.ElideRight
                text: item.nickname
                font { family: Theme.controls.fontFamily; pixelSize: 14; weight: Font.Medium }
                color: Theme.tokens.colors.text01
            }
            Text {
                id: dateText
                text: item.date
                font { family: Theme.controls.fontFamily; pixelSize: 12 }
                color: Theme.tokens.colors.text03
                anchors.verticalCenter: parent.verticalCenter
            }
        }
        Item {
            width: parent.width
            height: Math.max(titleText.implicitHeight, 20)
            ManagementLogGlyph { id: glyph; codePoint: item.icon; size: 16; anchors.verticalCenter: parent.verticalCenter }
            Text {
                id: titleText
                anchors { left: glyph.right; leftMargin: 6; right: chevron.left; rightMargin: 8
                          verticalCenter: parent.verticalCenter }
                wrapMode: Text.Wrap
                text: item.title
                font { family: Theme.controls.fontFamily; pixelSize: 14 }
                color: Theme.tokens.colors.text02
            }
            Rectangle {
                id: chevron
                objectName: "logEntryChevron"
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                width: 20; height: 20; radius: 10
                color: Theme.tokens.colors.background03
                KvlIcon { anchors.centerIn: parent; codePoint: item.expanded ? 0xF25D : 0xF28F; size: 12
                          color: Theme.tokens.colors.text03 }
            }
        }
        Item {
            objectName: "logEntryDetails"
            width: parent.width
            clip: true
            height: item.expanded ? lines.implicitHeight : 0
            Behavior on height { enabled: item.animates; NumberAnimation { duration: 200 } }
            Column {
                id: lines
                width: parent.width
                spacing: 4
                Repeater {
                    model: item.expanded ? item.details : []
                    Row {
                        required property string modelData
                        width: lines.width
                        spacing: 8
                        Rectangle { width: 5; height: 5; radius: 2.5; y: 7; color: Theme.tokens.colors.schemesPrimary }
                        Text {
                            width: parent.width - 13
                            wrapMode: Text.Wrap
                            text: parent.modelData
                            font { family: Theme.controls.fontFamily; pixelSize: 13 }
                            color: Theme.tokens.colors.text02
                        }
                    }
                }
            }
        }
    }
    Rectangle {
        anchors { left: body.left; right: parent.right; bottom: parent.bottom }
        height: 1
        color: Theme.tokens.colors.border05
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: {
            item.animates = true
            item.toggled()
        }
    }
}
