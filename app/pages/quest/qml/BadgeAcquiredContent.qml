// The badge dialog's content: the badge's picture, "Unlock Badge" and the badge's name as plain text.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Quest

Column {
    id: content
    objectName: "badgeAcquiredContent"
    property string badgeName: ""
    property string icon: ""
    readonly property var colors: Theme.tokens.colors
    width: parent ? parent.width : 372
    spacing: 16

    AppImage {
        objectName: "badgeIcon"
        anchors.horizontalCenter: parent.horizontalCenter
        width: 48
        height: 48
        fit: AppImage.Contain
        url: CommunityGuide.badgeIcon(content.icon)
    }
    Text {
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: Tr.badgeUnlockTitle
        font.family: Theme.controls.fontFamily
        font.pixelSize: 18
        font.weight: Font.DemiBold
        color: content.colors.text01
    }
    Text {
        objectName: "badgeName"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        text: CommunityGuide.elideToLines(content.badgeName, font, width, 2)
        readonly property string fullText: content.badgeName
        font.family: Theme.controls.fontFamily
        font.pixelSize: 14
        font.weight: Font.DemiBold
        color: content.colors.text01
    }
}
