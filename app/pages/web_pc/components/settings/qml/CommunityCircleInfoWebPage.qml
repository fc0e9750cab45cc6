// "Channel Info" of a circle's desktop settings: the circle's web link, copied with one press.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.WebPc.Settings

SettingsPageFrame {
    id: page
    objectName: "communityCircleInfoWebPage"
    property var dialogModel: null
    readonly property string link: links.circleLink(dialogModel ? dialogModel.communityId : "",
                                                                       dialogModel ? dialogModel.channelId : "")
    heading: Tr.wpsChannelInfo

    CommunitySettingsWebForm { id: links }
    headingGap: 40

    Column {
        width: parent.width
        spacing: 8
        Text {
            width: parent.width
            elide: Text.ElideRight
            text: Tr.cswCircleLink
            font { family: Theme.controls.fontFamily; pixelSize: 16; weight: Font.DemiBold }
            color: Theme.tokens.colors.text01
        }
        Rectangle {
            width: parent.width
            height: linkText.implicitHeight + 24
            radius: 8
            color: Theme.tokens.colors.fill04
            border { width: 1; color: Theme.tokens.colors.schemesDividerLow }
            Text {
                id: linkText
                objectName: "circleLinkText"
                anchors { left: parent.left; leftMargin: 14; right: copy.left; rightMargin: 12
                          verticalCenter: parent.verticalCenter }
                elide: Text.ElideRight
                text: page.link
                font { family: Theme.controls.fontFamily; pixelSize: 14 }
                color: Theme.tokens.colors.text01
            }
            Row {
                id: copy
                objectName: "circleLinkCopy"
                anchors { right: parent.right; rightMargin: 14; verticalCenter: parent.verticalCenter }
                spacing: 4
                KvlIcon { codePoint: 62048; size: 16; color: Theme.tokens.colors.schemesPrimary
                          anchors.verticalCenter: parent.verticalCenter }
                Text {
                    text: Tr.cswCopy
                    font { family: Theme.controls.fontFamily; pixelSize: 14 }
                    color: Theme.tokens.colors.schemesPrimary
                }
                TapHandler { cursorShape: Qt.PointingHandCursor; onTapped: links.copyText(page.link) }
            }
        }
    }
}
