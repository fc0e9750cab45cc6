// The author line of a message published from another community's channel: that community's icon, its name
// with the channel and the "Community" badge, then the time. A tap on the icon opens the community's card.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Im

Item {
    id: root
    objectName: "crossPostUserRow"
    required property imMessage message
    property string communityId
    property appColors colors: Theme.tokens.colors
    readonly property var origin: message.crossPost
    // The longest the community and channel may run before they are cut.
    property real maxOriginWidth: 360
    implicitWidth: line.x + line.implicitWidth + 16
    implicitHeight: 48

    CommunityIcon {
        id: icon
        objectName: "crossPostCommunityIcon"
        x: 16
        name: root.origin.communityName || ""
        icon: root.origin.communityIcon || ""
        size: 40
        radius: 20
        TapHandler {
            cursorShape: Qt.PointingHandCursor
            onTapped: {
                if (!ImRows.crossCommunityOpens(root.message, root.communityId)) return
                root.sheets().openCommunityCard(root.origin.communityId, { name: root.origin.communityName,
                                                                    icon: root.origin.communityIcon })
            }
        }
    }
    Row {
        id: line
        x: icon.x + icon.width + 6
        height: 40
        spacing: 0
        Text {
            objectName: "crossPostOrigin"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, root.maxOriginWidth)
            text: (root.origin.communityName || "") + " #" + (root.origin.channelName || "")
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font.family: Theme.controls.fontFamily
            font.pixelSize: 16
            font.weight: Font.Medium
            color: root.colors.text02
        }
        Item { width: 4; height: 1 }
        Rectangle {
            id: badge
            anchors.verticalCenter: parent.verticalCenter
            width: badgeText.implicitWidth + 8
            height: badgeText.implicitHeight + 4
            radius: 15
            color: Qt.rgba(root.colors.primary02.r, root.colors.primary02.g, root.colors.primary02.b, 50 / 255)
            Text {
                id: badgeText
                anchors.centerIn: parent
                text: Tr.imCrossPostCommunityTag
                font.family: Theme.controls.fontFamily
                font.pixelSize: 12
                color: root.colors.primary02
            }
        }
        Item { width: 8; height: 1 }
        Text {
            id: time
            anchors.verticalCenter: parent.verticalCenter
            text: root.message.humanTime
            font.family: Theme.controls.fontFamily
            font.pixelSize: 12
            color: root.colors.text04
        }
    }
    // Made from its file at the first tap, so that the row does not compile the community sheets before one
    // opens; then kept.
    property Item sheetsMade: null
    function sheets() {
        if (!sheetsMade)
            sheetsMade = Qt.createComponent("qrc:/qt-project.org/imports/Korvella/Components/CommunitySheetLauncher.qml")
                         .createObject(root)
        return sheetsMade
    }
}
