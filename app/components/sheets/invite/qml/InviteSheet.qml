// The body of "Invite a friend": the invite panel for the community and the channel it picks, the
// placeholder when the community has no channel to invite into, nothing while the community is not held.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components

Item {
    id: sheet
    objectName: "inviteSheet"
    property alias communityId: model.communityId
    property alias channelId: model.channelId
    readonly property alias model: model
    implicitWidth: 480
    implicitHeight: model.found ? 560 : 0

    InviteSheetModel { id: model }

    Text {
        objectName: "inviteNoChannel"
        visible: model.found && model.inviteChannelId.length === 0
        anchors.centerIn: parent
        text: Tr.inviteSheetNoChannel
        font.family: Theme.controls.fontFamily
        font.pixelSize: 14
        color: Theme.tokens.colors.text02
    }
    Loader {
        anchors.fill: parent
        anchors.margins: 16
        active: model.found && model.inviteChannelId.length > 0
        sourceComponent: SearchFriendWidget {
            communityId: model.communityId
            channelId: model.inviteChannelId
            onCloseRequested: DialogHost.popRoute(sheet)
        }
    }
}
