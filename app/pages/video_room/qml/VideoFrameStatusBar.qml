// The strip along a frame's bottom edge: microphone (or share) state, deafened, the device of others and the name.
// On the desktop the name needs room (more than 180 given to the bar) and the call's controls shown. The room is
// measured, not the bar's own width: the bar hugs its content, so a bar without the name would never grow wide
// enough to show it.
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
    // The room the bar may take; the owner sets it to the space beside the frame's margins.
    property real maxWidth: 10000
    readonly property bool wideEnough: !desktop || maxWidth > 180
    readonly property bool showsNickname: !desktop || VideoFrameRules.showsNickname(wideEnough, alwaysShowNickname, hudVisible)
    readonly property bool showsDevice: VideoFrameRules.showsDeviceIcon(clientType !== "", isBig, isContentShare, isLocalUser)
                                        && (!desktop || showsNickname || hudVisible)
    implicitWidth: Math.min(row.implicitWidth + 12, maxWidth)
    implicitHeight: 24
    radius: 6
    color: Theme.tokens.colors.scrimSecondary
    clip: true
    Behavior on implicitWidth { NumberAnimation { duration: 300; easing.type: Easing.InOutQuad } }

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
        // Made only while they show: a hidden glyph still lays out its text, and nine tiles build these at once.
        Loader {
            active: bar.deafen
            visible: active
            sourceComponent: KvlIcon { codePoint: 0xF1F0; size: 16; color: "white" }
        }
        Loader {
            active: bar.showsDevice
            visible: active
            sourceComponent: KvlIcon { objectName: "deviceIcon"; codePoint: bar.clientType === "pc" ? 0xF17B : 0xF1EB; size: 16; color: "white" }
        }
        // The name and a bot's tag without the general nickname component's optional parts (leading item,
        // builder, role colour, profile opener): nine tiles pay for those on the call's first frame.
        Row {
            objectName: "nickname"
            readonly property string shownName: live.hasName ? live.name : ""
            visible: bar.showsNickname
            width: Math.min(implicitWidth, 130)
            spacing: 4
            LiveNickname {
                id: live
                userId: bar.userId
                colorByRole: false
                allowRequest: true
                fallbackName: bar.userName
            }
            Text {
                visible: live.hasName
                anchors.verticalCenter: parent.verticalCenter
                text: parent.shownName
                textFormat: Text.PlainText
                maximumLineCount: 1
                font.family: Theme.controls.fontFamily
                font.pixelSize: 14
                color: "white"
            }
            Loader {
                active: live.hasName && (live.reserved || live.isBot)
                visible: active
                anchors.verticalCenter: parent.verticalCenter
                sourceComponent: live.reserved ? reservedTag : appTag
            }
            Component {
                id: appTag
                AppTag { isOfficial: live.isOfficial }
            }
            Component {
                id: reservedTag
                Tag { text: "APP"; textColor: Theme.tokens.colors.primary02; backgroundColor: "#3338C585" }
            }
        }
    }
}
