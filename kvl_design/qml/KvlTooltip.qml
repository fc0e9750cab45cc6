// A short text in a dark bubble whose arrow points at the child; opens on hover or, with Click, on a tap.
import QtQuick
import Korvella.Design

Item {
    id: tip
    // Left and Right take the values of Item's TransformOrigin.Left and .Right: a caller's KvlTooltip.Right
    // may resolve to the base type's enum, and the two then agree.
    enum Direction { Up = 0, Down = 1, Left = 3, Right = 5 }
    enum Trigger { Hover, Click }

    property string message
    property int direction: KvlTooltip.Down
    property int trigger: KvlTooltip.Hover
    property int delay: 0
    property real maxWidth: 256
    property bool isDesktop: true
    default property alias content: holder.data
    readonly property bool isOpen: !!popover && popover.isOpen
    readonly property Item bubble: popover ? popover.panel : null

    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height

    // The popover is made on the first hover or tap: a bar of tipped buttons costs no more than its buttons until
    // then. Once made it stays.
    property bool _wanted: false
    readonly property Item popover: popoverLoader.item

    // The cursor over the child with the hover trigger; by default the child's own.
    property int cursorShape: -1

    onEnabledChanged: if (!enabled) close()
    // For a child whose tap opens something the bubble would sit over.
    function close() { if (popover) popover.isOpen = false }

    // The popover placement of a direction (2, the plain index of left, counts as left); an unknown one falls
    // back to below.
    function _placement(d) {
        const p = ({ 0: 0, 1: 3, 2: 6, 3: 6, 5: 9 })[d]
        return p === undefined ? 3 : p
    }
    HoverHandler {
        enabled: tip.enabled && tip.trigger === KvlTooltip.Hover && tip.cursorShape >= 0
        cursorShape: tip.cursorShape >= 0 ? tip.cursorShape : Qt.ArrowCursor
    }
    // The hover that makes the popover and then drives it: an ancestor of the child, so the child's own hover
    // handling does not hide the pointer from it.
    HoverHandler {
        id: hover
        enabled: tip.enabled && tip.trigger === KvlTooltip.Hover
        onHoveredChanged: {
            if (hovered)
                tip._wanted = true
            if (tip.popover)
                tip.popover._setHoveringChild(hovered)
        }
    }

    Loader {
        id: popoverLoader
        anchors.fill: parent
        active: tip._wanted
        onLoaded: if (hover.hovered) item._setHoveringChild(true)
        sourceComponent: Popover {
            position: tip._placement(tip.direction)
            offset: 0
            screenPadding: 20
            dismissOnOutsideTap: tip.trigger === KvlTooltip.Click
            dismissMode: Popover.TapDown
            allowOutsideInteraction: true
            trigger: !tip.enabled ? Popover.Manual : tip.trigger === KvlTooltip.Hover ? Popover.Hover : Popover.Manual
            hoverOpenDelay: tip.delay
            animationDuration: tip.isDesktop ? 200 : 0
            onOpenChanged: (v) => isOpen = v && tip.enabled
            popup: bubbleComponent
        }
    }
    TapHandler {
        enabled: tip.enabled && tip.trigger === KvlTooltip.Click
        onTapped: {
            tip._wanted = true
            tip.popover.isOpen = !tip.popover.isOpen
        }
    }
    Item { id: holder; anchors.fill: parent }

    Component {
        id: bubbleComponent
        Item {
            id: arranged
            objectName: "tooltipContent"
            property int effectivePosition: tip.popover ? tip.popover.position : 0
            property real arrowOffset: 0
            // Arranged by the side actually taken, so a flipped bubble still points at its child.
            readonly property int side: Math.floor(effectivePosition / 3)
            readonly property bool vertical: side === 0 || side === 1
            implicitWidth: vertical ? Math.max(box.width, 14) : box.width + 6
            implicitHeight: vertical ? box.height + 6 : Math.max(box.height, 14)

            Rectangle {
                id: box
                objectName: "tooltipBubble"
                width: Math.min(tip.maxWidth, label.implicitWidth + 16)
                height: label.height + 12
                x: arranged.side === 3 ? 6 : 0
                y: arranged.side === 1 ? 6 : 0
                radius: 6
                color: Theme.tokens.colors.scrimQuinary
                Text {
                    id: label
                    objectName: "tooltipText"
                    x: 8
                    y: 6
                    width: box.width - 16
                    text: tip.message
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: 12
                    lineHeight: 1.33
                    color: Theme.tokens.colors.text05
                }
            }
            Canvas {
                id: arrow
                objectName: "tooltipArrow"
                readonly property color fill: Theme.tokens.colors.scrimQuinary
                // Drawn as a tip pointing left, 6 x 14, then turned to face the child.
                width: 6
                height: 14
                rotation: [270, 90, 180, 0][arranged.side]
                x: arranged.vertical ? box.width / 2 - 3 + arranged.arrowOffset
                                     : (arranged.side === 2 ? box.width : 0)
                y: arranged.vertical ? (arranged.side === 0 ? box.height - 4 : -4 + 0)
                                     : box.height / 2 - 7 + arranged.arrowOffset
                onFillChanged: requestPaint()
                onPaint: {
                    const ctx = getContext("2d")
                    ctx.reset()
                    ctx.fillStyle = fill
                    ctx.beginPath()
                    ctx.moveTo(6, 0)
                    ctx.lineTo(6, 0.356)
                    ctx.quadraticCurveTo(5.2, 2.6, 3.842, 3.506)
                    ctx.lineTo(0, 6.213)
                    ctx.quadraticCurveTo(-0.6, 7, 0, 7.789)
                    ctx.lineTo(3.842, 10.494)
                    ctx.quadraticCurveTo(5.2, 11.4, 6, 13.644)
                    ctx.lineTo(6, 14)
                    ctx.closePath()
                    ctx.fill()
                }
            }
        }
    }
}
