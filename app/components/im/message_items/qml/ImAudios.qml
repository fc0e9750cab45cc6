// The voice clips of an audio message, stacked.
import QtQuick
import Korvella.Im

Column {
    id: root
    required property var message
    property bool own: false
    readonly property var audios: ImItems.audios(message)
    spacing: 8
    Repeater {
        model: root.audios
        delegate: VoiceClip {
            required property var modelData
            message: root.message
            audio: modelData
            own: root.own
        }
    }
}
