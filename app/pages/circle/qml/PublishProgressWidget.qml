// The banner of a circle post (or question) being published: the cover with the percentage or the success tick,
// the line, a stop control while it runs and the progress along the bottom. It exists only while the publication's
// flag is on; everything it shows is the notifier's.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.Circle
import Korvella.L10n

Item {
    id: root
    property alias channelId: banner.channelId
    property alias isQuestion: banner.isQuestion
    property bool portrait: false
    readonly property CirclePublishBanner state: banner
    visible: banner.shown
    implicitWidth: portrait ? (parent ? parent.width - 32 : 328) : 360
    implicitHeight: portrait ? 64 : 76
    readonly property real coverSize: portrait ? 44 : 48

    CirclePublishBanner { id: banner }

    // The soft shadow: black at alpha 30, two down and right.
    Rectangle {
        x: 2
        y: 2
        width: card.width
        height: card.height
        radius: 8
        color: "#1e000000"
    }
    Rectangle {
        id: card
        objectName: "publishBanner"
        anchors.fill: parent
        radius: 8
        clip: true
        color: root.portrait ? Theme.tokens.colors.background02 : (Theme.dark ? Theme.tokens.colors.background02 : "white")

        Row {
            anchors.verticalCenter: parent.verticalCenter
            x: 16
            spacing: 16
            Item {
                objectName: "publishCover"
                width: root.coverSize
                height: root.coverSize
                visible: banner.hasPost
                AppImage {
                    anchors.fill: parent
                    url: banner.coverFile.length > 0 ? "" : banner.coverUrl
                    file: banner.coverFile
                    radius: 8
                }
                Rectangle {
                    anchors.fill: parent
                    radius: 8
                    color: "#50000000"
                }
                Text {
                    objectName: "publishPercent"
                    visible: !banner.succeeded
                    anchors.centerIn: parent
                    text: banner.percentText
                    color: "white"
                    font.pixelSize: 14
                }
                Rectangle {
                    objectName: "publishTick"
                    visible: banner.succeeded
                    anchors.centerIn: parent
                    width: 26
                    height: 26
                    radius: 13
                    color: Theme.tokens.colors.primary03
                    KvlIcon {
                        anchors.centerIn: parent
                        codePoint: 0xF21F
                        size: 16
                        color: "white"
                    }
                }
            }
            Text {
                objectName: "publishText"
                anchors.verticalCenter: parent.verticalCenter
                width: card.width - 16 - (banner.hasPost ? root.coverSize + 16 : 0) - 16 - (stop.visible ? stop.width + 8 : 8)
                text: banner.text
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: 16
                font.weight: Font.Medium
                color: banner.failed ? Theme.tokens.colors.redPrimary : Theme.tokens.colors.text01
            }
        }
        AppIconButton {
            id: stop
            objectName: "publishStop"
            visible: !banner.succeeded
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            width: 32
            height: 32
            glyph: 0xF1A6
            iconSize: 20
            tapHandler: () => banner.stop()
        }
        Rectangle {
            objectName: "publishBar"
            anchors.bottom: parent.bottom
            height: 4
            width: parent.width * Math.max(0, Math.min(1, banner.progress))
            color: Theme.tokens.colors.primary03
        }
    }
}
