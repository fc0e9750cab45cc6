// One log entry: the operator, the date, the service's title and, opened, its detail lines.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.ManagementLog

Item {
    id: entry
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
    ListView.onReused: animates = false
    objectName: "logEntry_" + entryId
    // The details, while they take any room, start 6 under the title.
    height: (lines.height > 0 ? face.detailsY + lines.height : face.detailsY - 6) + 12
    // The colour beneath the row, which the row paints itself.
    property color background: Theme.tokens.colors.background02

    // The ground, the name and date, the glyph, the title, the chevron and the divider, drawn as one picture.
    ManagementLogRowPainter {
        id: face
        anchors.fill: parent
        nickname: entry.nickname
        date: entry.date
        title: entry.title
        icon: entry.icon
        expanded: entry.expanded
        ground: entry.background
        colors: Theme.tokens.colors
        fontFamily: Theme.controls.fontFamily
    }
    // A picture from a file over the painted placeholder, made only for the operators that have one.
    Loader {
        active: entry.avatar !== ""
        x: 16
        y: 12
        sourceComponent: Avatar { url: entry.avatar; size: 32 }
    }
    Loader {
        id: lines
        objectName: "logEntryDetails"
        x: 60
        y: face.detailsY
        width: entry.width - 76
        clip: true
        // Made while opened, and while the closing animation runs.
        active: entry.expanded || height > 0
        height: entry.expanded ? implicitDetailsHeight : 0
        readonly property real implicitDetailsHeight: status === Loader.Ready ? lines.item.implicitHeight : 0
        Behavior on height { enabled: entry.animates; NumberAnimation { duration: 200 } }
        sourceComponent: Column {
            width: lines.width
            spacing: 4
            Repeater {
                model: entry.details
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
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: {
            entry.animates = true
            entry.toggled()
        }
    }
}
