// After an app was added to a community ("Go to <community>") or installed into the account ("Chat").
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.L10n
import Korvella.WebPc.Settings

Column {
    id: dialog
    objectName: "appSuccessDialog"
    property string appName: ""
    property string botId: ""
    // Empty after an install into the own account.
    property string communityId: ""
    property string communityName: ""
    property string welcomeChannelId: ""
    readonly property bool toCommunity: communityId !== ""
    width: 400
    padding: 32
    spacing: 16

    // A check that draws itself once.
    Item {
        objectName: "successMark"
        anchors.horizontalCenter: parent.horizontalCenter
        width: 80
        height: 80
        Rectangle {
            id: disc
            anchors.centerIn: parent
            width: 80
            height: 80
            radius: 40
            color: Theme.tokens.colors.primary02
            scale: 0.4
            NumberAnimation on scale { to: 1; duration: 360; easing.type: Easing.OutBack; running: true }
        }
        KvlIcon {
            anchors.centerIn: parent
            codePoint: 0xF21F
            size: 44
            color: "white"
            opacity: 0
            NumberAnimation on opacity { from: 0; to: 1; duration: 240; running: true }
        }
    }
    Text {
        width: dialog.width - 64
        horizontalAlignment: Text.AlignHCenter
        text: Tr.wpiSuccessfully
        font { family: Theme.controls.fontFamily; pixelSize: 20; weight: Font.DemiBold }
        color: Theme.tokens.colors.text01
    }
    Text {
        objectName: "successLine"
        visible: dialog.toCommunity
        width: dialog.width - 64
        horizontalAlignment: Text.AlignHCenter
        maximumLineCount: 10
        wrapMode: Text.Wrap
        textFormat: Text.StyledText
        text: AppDialogs.addedLine(dialog.appName, dialog.communityName, Theme.tokens.colors.primary02)
        font { family: Theme.controls.fontFamily; pixelSize: 14 }
        color: Theme.tokens.colors.text02
    }
    Row {
        width: dialog.width - 64
        spacing: 16
        AppOutlinedButton {
            objectName: "successClose"
            width: (parent.width - 16) / 2
            height: 44
            label: Tr.wpiClose
            pressHandler: () => DialogHost.popRoute(dialog)
        }
        AppFilledButton {
            objectName: dialog.toCommunity ? "successGoTo" : "successChat"
            width: (parent.width - 16) / 2
            height: 44
            label: dialog.toCommunity ? Tr.wpiGoTo(dialog.communityName) : Tr.wpiChat
            pressHandler: () => {
                const community = dialog.communityId, channel = dialog.welcomeChannelId, bot = dialog.botId
                DialogHost.popRoute(dialog)
                if (community !== "") AppDialogs.openChannel(community, channel)
                else AppDialogs.chatWith(bot)
            }
        }
    }
}
