// The strip along a frame's bottom edge: microphone (or share) state, deafened, the device of others and the name.
// On the desktop the name needs room (a bar wider than 180) and the call's controls shown.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.VideoRoom

Rectangle {
    id: bar
    required property string userId
    property string userName
    property bool isBig: false
    property bool isContentShare: false
    property bool mute: false
    property bool deafen: false
    property bool microphoneOn: true
    property string clientType  // "pc", "mobile" or empty
    property bool isLocalUser: false
    property bool desktop: true
    property bool hudVisible: true
    property bool alwaysShowNickname: false
    property real maxWidth: 10000
    property bool wideEnough: true
    readonly property bool showsNickname: !desktop || VideoFrameRules.showsNickname(wideEnough, alwaysShowNickname, hudVisible)
    readonly property bool showsDevice: VideoFrameRules.showsDeviceIcon(clientType !== "", isBig, isContentShare, isLocalUser)
                                        && (!desktop || showsNickname || hudVisible)
    implicitWidth: Math.min(row.implicitWidth + 12, maxWidth)
    implicitHeight: 24
    radius: 6
    color: Theme.tokens.colors.scrimSecondary
    clip: true
    Behavior on implicitWidth { NumberAnimation { duration: 300; easing.type: Easing.InOutQuad } }
    onWidthChanged: Qt.callLater(() => { if (bar) bar.wideEnough = bar.width > 180 || !bar.desktop })

    Row {
        id: row
        x: 6
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
        KvlIcon {
            objectName: "statusIcon"
            codePoint: VideoFrameRules.statusIcon(bar.isContentShare, bar.mute, bar.microphoneOn)
            size: 16
            color: bar.mute ? Theme.tokens.colors.redPrimary : "white"
        }
        KvlIcon { visible: bar.deafen; codePoint: 0xF1F0; size: 16; color: "white" }
        KvlIcon { objectName: "deviceIcon"; visible: bar.showsDevice; codePoint: bar.clientType === "pc" ? 0xF17B : 0xF1EB; size: 16; color: "white" }
        RealtimeNickname {
            objectName: "nickname"
            visible: bar.showsNickname
            width: Math.min(implicitWidth, 130)
            userId: bar.userId
            userName: bar.userName
            showUserInfoOnTap: false
            colorByRole: false
        }
    }
}
