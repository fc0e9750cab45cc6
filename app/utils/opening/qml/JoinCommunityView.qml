// The bar under a community page for someone outside the community: a card inviting to join, whose button
// joins and shows its progress until the join ends.
import QtQuick
import Korvella.Design
import Korvella.L10n

Rectangle {
    id: view
    objectName: "joinCommunityView"
    property string tip
    // What joins: its join() runs here and hands back its pending result (the preview's controller, a post's
    // detail).
    property QtObject joiner

    implicitHeight: 84
    // Looked up once for the bar: each item's own lookup makes a theme object for it.
    readonly property var tokens: Theme.tokens
    color: tokens.colors.background05

    // The card's shadow: under the software renderer one painted item drawing pictures every bar shares (a shadow
    // box's stack of soft edges costs a dozen items and four layers a bar), under another the shadow box's own,
    // beneath the card. The renderer is unknown until the bar is in a window: the shadow box waits for it, else
    // every bar made outside a window under software would build one and drop it. The loader reads the renderer
    // alone, not through paintedShadow, which may still hold its old value when the renderer turns known.
    readonly property int renderer: GraphicsInfo.api
    readonly property bool paintedShadow: renderer === GraphicsInfo.Software
    KvlShadowEdges {
        anchors.fill: card
        visible: view.paintedShadow
        shadow: view.tokens.effects.shadowCard
        radius: card.radius
    }
    Loader {
        active: view.renderer !== GraphicsInfo.Unknown && view.renderer !== GraphicsInfo.Software
        anchors.fill: card
        sourceComponent: KvlShadowBox { radius: card.radius; color: "transparent" }
    }
    Rectangle {
        id: card
        objectName: "joinCard"
        anchors { fill: parent; leftMargin: 16; rightMargin: 16; bottomMargin: 16 }
        radius: 12
        color: view.tokens.colors.background01
        border.width: 1
        border.color: view.tokens.colors.border01
        // Painted as the icon item draws it, without a text layout of its own.
        KvlGlyph {
            id: icon
            anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
            codePoint: 0xF2AE
            size: 24
            color: view.tokens.colors.primary02
        }
        KvlRowText {
            objectName: "joinText"
            anchors { left: icon.right; leftMargin: 8; right: button.left; rightMargin: 12; verticalCenter: parent.verticalCenter }
            text: view.tip + Tr.homePleaseJoinCommunity
            pixelSize: 14
            weight: Font.DemiBold
            color: view.tokens.colors.text01
            wrap: true
            maximumLineCount: 2
        }
        AppFilledButton {
            id: button
            objectName: "joinCommunityButton"
            anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
            size: ButtonStyle.ButtonSize.Small
            label: Tr.channelPaneJoinCommunity
            pressHandler: () => view.joiner ? view.joiner.join() : null
        }
    }
}
