// The strip along a frame's bottom edge: microphone (or share) state, deafened, the device of others and the name,
// drawn as one item. On the desktop the name needs room (more than 180 given to the bar) and the call's controls
// shown. The room is measured, not the bar's own width: the bar hugs its content, so a bar without the name would
// never grow wide enough to show it.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.VideoRoom

VideoTileStrip {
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
    readonly property string shownName: live.hasName ? live.name : ""
    implicitWidth: Math.min(contentWidth + 12, maxWidth)
    implicitHeight: 24
    radius: 6
    color: Theme.tokens.colors.scrimSecondary
    textColor: "white"
    statusCodePoint: VideoFrameRules.statusIcon(isContentShare, mute, microphoneOn)
    statusColor: mute ? Theme.tokens.colors.redPrimary : "white"
    deafened: deafen
    deviceCodePoint: showsDevice ? (clientType === "pc" ? 0xF17B : 0xF1EB) : 0
    name: showsNickname ? shownName : ""
    fontFamily: Theme.controls.fontFamily
    tagWidth: tag ? tag.width : 0
    clip: tag !== null  // the tag is an item of its own; the painted pieces stay inside anyway
    Behavior on implicitWidth { NumberAnimation { duration: 300; easing.type: Easing.InOutQuad } }

    LiveNickname {
        id: live
        userId: bar.userId
        colorByRole: false
        allowRequest: true
        fallbackName: bar.userName
    }
    // A bot's or the service's tag after the name, made only for them, without a loader of its own: most
    // strips have none.
    readonly property bool wantsTag: name !== "" && (live.reserved || live.isBot)
    property Item tag: null
    // The first evaluation already signals a change when it starts set.
    onWantsTagChanged: placeTag()
    function placeTag() {
        if (wantsTag === (tag !== null)) return
        if (tag) {
            tag.visible = false
            tag.destroy()
            tag = null
            return
        }
        tag = Qt.createComponent("VideoFrameStripTag.qml").createObject(bar, {
            reserved: Qt.binding(() => live.reserved), isOfficial: Qt.binding(() => live.isOfficial),
            x: Qt.binding(() => bar.tagX)
        })
    }
}
