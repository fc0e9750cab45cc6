// A channel's glyph by type, notice flag and privacy; the voice channel of the user's call animates.
import QtQuick
import Korvella.Design
import Korvella.Components

Item {
    id: root
    property string channelId
    property int type: 0
    property real flags: 0
    property real size: 20
    property color color: Theme.tokens.colors.icon01
    property bool inCall: false
    property alias clock: animated.clock
    readonly property bool animatedShown: type === 1 && inCall
    readonly property color shownColor: inCall ? Theme.tokens.colors.primary02 : color
    // Read once per build, like the channel lists that show it.
    readonly property int codePoint: type === 127 ? (Identity.categoryCollapsed(channelId) ? 0xF18B : 0xF26E)
                                                  : Identity.channelGlyph(type, Identity.isNotice(type, flags),
                                                                          Identity.channelIsPrivate(channelId))
    implicitWidth: size
    implicitHeight: size

    KvlIcon {
        objectName: "channelGlyph"
        visible: !root.animatedShown
        anchors.centerIn: parent
        codePoint: root.codePoint
        size: root.size
        color: root.shownColor
    }
    VoiceCallAnimatedIcon {
        id: animated
        objectName: "voiceAnimation"
        visible: root.animatedShown
        anchors.centerIn: parent
        size: root.size
        color: Theme.tokens.colors.primary02
    }
}
