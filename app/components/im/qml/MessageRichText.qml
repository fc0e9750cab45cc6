// One rich text of message spans: anchors go to the text's link guard.
import QtQuick
import Korvella.Design
import Korvella.Im

Text {
    id: root
    property string channelId
    property var message
    readonly property alias guard: guard
    textFormat: Text.RichText
    wrapMode: Text.Wrap
    font.family: Theme.controls.fontFamily
    color: Theme.tokens.colors.text01
    onLinkActivated: (link) => guard.activate(link)

    LinkGuard {
        id: guard
        channelId: root.channelId
        message: root.message
    }
    HoverHandler { cursorShape: root.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor }
}
