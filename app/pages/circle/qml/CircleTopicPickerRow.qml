// The phone editors' topic row, "choosing a topic": a chevron with no topic, else the chip "#name#" whose tap
// clears it. A tap on the row opens the circle's topic sheet; the topic chosen there (none for the current one
// tapped again) becomes the editor's.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Circle

Item {
    id: row
    objectName: "circleTopicRow"
    // The editor whose topic the row shows: `circleId`, `topicId`, `topicLabel` and `selectTopic(id)`.
    required property QtObject editor
    // Run before the sheet opens (the long article editor gives up the keyboard).
    property var beforeOpen: null
    readonly property var colors: Theme.tokens.colors
    implicitWidth: 390
    height: 56
    KvlIcon {
        id: topicIcon
        anchors.verticalCenter: parent.verticalCenter
        text: "#"
        font.family: Theme.controls.fontFamily
        size: 20
    }
    Text {
        anchors.left: topicIcon.right
        anchors.leftMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        text: Tr.circleTopicChoose
        font.family: Theme.controls.fontFamily
        font.pixelSize: 16
        color: row.colors.text02
    }
    TapHandler {
        // Whether the chip showed as the press came: its own handler clears the topic before this one hears the tap.
        property bool chipShown: false
        onPressedChanged: if (pressed) chipShown = chip.visible
        onTapped: (point) => {
            if (chipShown && chip.contains(chip.mapFromItem(row, point.position.x, point.position.y))) return
            if (typeof row.beforeOpen === "function") row.beforeOpen()
            CircleDialogs.showCircleTopicListDialog(row.editor.circleId, function(topic) {
                row.editor.selectTopic(topic ? topic.topicId : "")
            }, row.editor.topicId)
        }
    }
    KvlIcon {
        visible: row.editor.topicId === ""
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        codePoint: 0xF1DC
        size: 20
        color: row.colors.icon03
    }
    Rectangle {
        id: chip
        objectName: "circleTopicChip"
        visible: row.editor.topicId !== ""
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(parent.width * 0.6, chipText.implicitWidth + 40)
        height: 28
        radius: 14
        color: row.colors.fill03
        Text {
            id: chipText
            x: 12
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 40
            text: row.editor.topicLabel
            elide: Text.ElideRight
            maximumLineCount: 1
            font.family: Theme.controls.fontFamily
            font.pixelSize: 14
            color: row.colors.primary02
        }
        KvlIcon {
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            codePoint: 0xF1DD
            size: 16
            color: row.colors.icon03
        }
        TapHandler { onTapped: row.editor.selectTopic("") }
    }
}
