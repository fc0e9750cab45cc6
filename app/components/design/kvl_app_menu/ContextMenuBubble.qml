// The bubble of showContextMenu: rows in a column under an arrow, on a barrier that closes it when tapped.
pragma ComponentBehavior: Bound
import QtQuick
import Korvella.Design

Item {
    id: bubble
    objectName: "contextMenuBubble"
    required property Item context
    property var items: []
    property real rowWidth: -1
    readonly property bool hasIcons: {
        for (let i = 0; i < items.length; ++i)
            if (items[i] && items[i].icon)
                return true
        return false
    }
    readonly property alias column: column
    anchors.fill: parent

    // Closes first (pops the route), then runs the entry's action.
    function choose(entry) {
        close()
        if (entry && entry.onTap)
            entry.onTap()
    }
    function close() {
        UiHost.removeModal(bubble)
        bubble.destroy()
    }

    MouseArea {
        objectName: "contextMenuBarrier"
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        onPressed: bubble.close()
    }

    readonly property real _arrowWidth: 12.18
    readonly property real _arrowHeight: 7
    readonly property rect _target: {
        const c = bubble.context
        if (!c)
            return Qt.rect(0, 0, 0, 0)
        const p = c.mapToItem(bubble, 0, 0)
        return Qt.rect(p.x, p.y, c.width, c.height)
    }
    readonly property var _place: PopoverPlacement.calculate(Qt.size(body.width, body.height + _arrowHeight), _target,
                                                             Qt.size(width, height), 8, 8, 8, 8, 0, 3)
    readonly property bool _above: _place.position === 0

    Item {
        id: body
        objectName: "contextMenuBubbleBody"
        x: bubble._place.x
        y: bubble._place.y + (bubble._above ? 0 : bubble._arrowHeight)
        width: column.width
        height: column.height
        opacity: 0
        scale: 0.8
        Component.onCompleted: { opacity = 1; scale = 1 }
        Behavior on opacity { NumberAnimation { duration: 100 } }
        Behavior on scale { NumberAnimation { duration: 100; easing.type: Easing.OutCubic } }

        Canvas {
            id: arrow
            readonly property color fill: Theme.tokens.colors.fill06
            width: bubble._arrowWidth
            height: bubble._arrowHeight
            x: body.width / 2 - width / 2 + bubble._place.arrowOffset
            y: bubble._above ? body.height : -height
            rotation: bubble._above ? 180 : 0
            onFillChanged: requestPaint()
            onPaint: {
                const ctx = getContext("2d")
                ctx.reset()
                ctx.fillStyle = fill
                ctx.beginPath()
                ctx.moveTo(0, height)
                ctx.lineTo(width / 2, 0)
                ctx.lineTo(width, height)
                ctx.closePath()
                ctx.fill()
            }
        }
        Rectangle {
            anchors.fill: parent
            radius: 8
            color: Theme.tokens.colors.fill06
        }
        Column {
            id: column
            readonly property real widest: {
                let w = 0
                for (let i = 0; i < children.length; ++i)
                    if (children[i].naturalWidth !== undefined)
                        w = Math.max(w, children[i].naturalWidth)
                return w
            }
            width: bubble.rowWidth >= 0 ? bubble.rowWidth : widest
            Repeater {
                model: bubble.items
                Column {
                    id: entryColumn
                    required property var modelData
                    required property int index
                    readonly property real naturalWidth: row.naturalWidth
                    width: column.width
                    Rectangle {
                        objectName: "contextMenuBubbleDivider"
                        visible: entryColumn.index > 0
                        x: bubble.hasIcons ? 40 : 16
                        width: column.width - x - (bubble.hasIcons ? 0 : 16)
                        height: 0.3
                        color: Theme.tokens.colors.schemesDividerLow
                    }
                    UIFeedback2 {
                        id: row
                        objectName: "contextMenuBubbleRow"
                        readonly property real naturalWidth: bubble.hasIcons ? 8 + 20 + 12 + label.implicitWidth + 28
                                                                             : label.implicitWidth + 32
                        width: column.width
                        height: 44
                        cursorShape: Qt.PointingHandCursor
                        onTapped: bubble.choose(entryColumn.modelData)
                        KvlIcon {
                            id: icon
                            objectName: "contextMenuBubbleIcon"
                            visible: bubble.hasIcons && !!entryColumn.modelData.icon
                            x: 8
                            anchors.verticalCenter: parent.verticalCenter
                            codePoint: entryColumn.modelData.icon || 0
                            size: 20
                            color: Theme.tokens.colors.icon05
                        }
                        Text {
                            id: label
                            objectName: "contextMenuBubbleLabel"
                            x: bubble.hasIcons ? 8 + 20 + 12 : (row.width - width) / 2
                            width: bubble.hasIcons ? Math.max(0, row.width - x - 28) : Math.min(implicitWidth, row.width - 32)
                            anchors.verticalCenter: parent.verticalCenter
                            text: entryColumn.modelData.label || ""
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            horizontalAlignment: bubble.hasIcons ? Text.AlignLeft : Text.AlignHCenter
                            font.family: Theme.controls.fontFamily
                            font.pixelSize: 14
                            font.weight: Font.DemiBold
                            lineHeight: 1.43
                            color: Theme.tokens.colors.text05
                        }
                    }
                }
            }
        }
    }
}
