// The voice-channel glyph with its sound level rising and falling while the call is shown.
import QtQuick
import Korvella.Design
import Korvella.Components

Item {
    id: root
    property real size: 24
    property color color: Theme.tokens.colors.primary02
    property alias clock: voice.clock
    readonly property alias level: voice.level
    implicitWidth: size
    implicitHeight: size

    VoiceLevel {
        id: voice
        active: root.visible
    }
    KvlIcon {
        anchors.centerIn: parent
        codePoint: 0xF10A
        size: root.size
        color: root.color
    }
    Item {
        objectName: "levelClip"
        clip: true
        width: root.width
        y: (1 - voice.level) * root.height
        height: voice.level * root.height
        KvlIcon {
            y: -parent.y + (root.height - height) / 2
            x: (root.width - width) / 2
            codePoint: 0xF24B
            size: root.size
            color: root.color
        }
    }
}
