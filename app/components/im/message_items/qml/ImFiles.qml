// The files of a files message, one card each; a message without an attachment list is unsupported.
import QtQuick
import Korvella.Im

Column {
    id: root
    required property var message
    readonly property var files: ImItems.files(message)
    spacing: 10
    Loader { active: !root.message.hasAttachments; visible: active; sourceComponent: ImUnsupported {} }
    Repeater {
        model: root.files
        delegate: FileCard {
            required property var modelData
            message: root.message
            file: modelData
        }
    }
}
