// One asset of the picker's strip and album grid: the picture (a video with its badge), the numbered selection
// badge in its corner, a tint when chosen and a veil once nine are chosen and it is not one of them. A tap on
// the badge chooses it or lets it go; a tap elsewhere opens the preview.
import QtQuick
import Korvella.Design
import Korvella.Components

Item {
    id: thumb
    required property string path
    required property bool isVideo
    required property int selectionNumber
    required property int index
    required property string duration
    required property QtObject picker
    // The badge's tap area, square, at the top right.
    property real badgeArea: 60
    property var onPreview: null   // function(index)
    readonly property bool veiled: picker.maxReached && selectionNumber === 0
    objectName: "assetThumb_" + index

    AppImage {
        anchors.fill: parent
        file: thumb.isVideo ? "" : thumb.path
        placeholderColor: Theme.tokens.colors.fill03
    }
    Rectangle {
        objectName: "assetVideoBadge"
        visible: thumb.isVideo
        anchors { left: parent.left; bottom: parent.bottom; margins: 6 }
        width: badgeRow.implicitWidth + 8; height: 20; radius: 4
        color: Qt.rgba(0, 0, 0, 0.4)
        Row {
            id: badgeRow
            anchors.centerIn: parent
            spacing: 3
            KvlIcon { anchors.verticalCenter: parent.verticalCenter; codePoint: 0xF1C6; size: 12; color: "white" }
            Text {
                objectName: "assetDuration"
                anchors.verticalCenter: parent.verticalCenter
                text: thumb.duration
                font.pixelSize: 11
                color: "white"
            }
        }
    }
    // The chosen tint; a tap on it opens the preview.
    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, thumb.selectionNumber > 0 ? 0.3 : 0)
        Behavior on color { ColorAnimation { duration: 300 } }
        TapHandler {
            onTapped: if (!thumb.veiled && typeof thumb.onPreview === "function") thumb.onPreview(thumb.index)
        }
    }
    Item {
        objectName: "assetSelector"
        anchors { top: parent.top; right: parent.right }
        width: thumb.badgeArea; height: thumb.badgeArea
        SelectionIndicator {
            anchors { top: parent.top; right: parent.right; margins: 2 }
            index: thumb.selectionNumber - 1
        }
        // Taken here, so that choosing never opens the preview as well.
        MouseArea { anchors.fill: parent; onClicked: thumb.picker.toggle(thumb.path) }
    }
    // Covers the badge too: a full choice leaves nothing to tap.
    Rectangle {
        objectName: "assetVeil"
        anchors.fill: parent
        visible: thumb.veiled
        color: Qt.rgba(1, 1, 1, 0.6)
        MouseArea { anchors.fill: parent }
    }
}
