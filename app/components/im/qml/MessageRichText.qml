// One rich text of message spans: anchors go to the text's link guard.
import QtQuick
import Korvella.Design
import Korvella.Im

MessageText {
    id: root
    property string channelId
    readonly property alias guard: guard
    font.family: Theme.controls.fontFamily
    color: Theme.tokens.colors.text01
    onLinkActivated: (link) => guard.activate(link)

    LinkGuard {
        id: guard
        channelId: root.channelId
        message: root.message
    }
}
