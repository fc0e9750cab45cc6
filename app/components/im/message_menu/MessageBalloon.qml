// The touch message menu: a balloon over the chat with the entries in rows of six and the quick reactions,
// above the message when there is room, else below it, else mid-screen. One at a time.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Im

Item {
    id: root
    objectName: "messageBalloon"
    property bool open: false
    property imMessage message
    // The list's edges: the balloon keeps 16 inside them.
    property Item boundary: null
    property bool panelExpanded: false
    anchors.fill: parent
    visible: open
    z: 100

    // False when nothing opened: a message being sent, or a balloon already open.
    function show(anchor, m) {
        if (m.sendStatus === "sending" || m.sendStatus === "sendingWithoutLoading" || open) return false
        message = m
        panelExpanded = false
        open = true
        const a = anchor.mapToItem(root, 0, 0)
        let topLimit = 0, bottomInset = 0
        if (boundary) {
            const b = boundary.mapToItem(root, 0, 0)
            topLimit = b.y
            bottomInset = root.height - (b.y + boundary.height)
        }
        const p = MessageMenuActions.balloonPlacement(a.y, anchor.height, card.implicitHeight, root.height, topLimit,
                                                      bottomInset, root.height)
        card.y = p.top
        card.direction = p.direction
        rise.restart()
        return true
    }
    function close() { open = false }
    // Closing drops the entry that was tapped, so the action runs from here.
    function act(key) {
        close()
        actions.act(key)
    }

    MouseArea { anchors.fill: parent; onPressed: root.close() }
    MessageMenu { id: actions; visible: false; width: 0; height: 0; message: root.message }

    Rectangle {
        id: card
        objectName: "balloonCard"
        property string direction: "up"
        x: 16
        width: parent.width - 32
        implicitHeight: column.implicitHeight + 24
        height: implicitHeight
        radius: 16
        color: Theme.tokens.colors.background03
        MouseArea { anchors.fill: parent }
        NumberAnimation on opacity { id: rise; from: 0; to: 1; duration: 200; easing.type: Easing.OutCubic; running: false }
        Column {
            id: column
            x: 12; y: 12
            width: parent.width - 24
            spacing: 8
            Grid {
                objectName: "balloonGrid"
                visible: !root.panelExpanded
                columns: 6
                columnSpacing: 8
                rowSpacing: 8
                Repeater {
                    model: root.open ? MessageMenuActions.entries(root.message, false, false) : []
                    Column {
                        required property var modelData
                        objectName: "balloon_" + modelData.key
                        width: (column.width - 40) / 6
                        spacing: 4
                        KvlIcon { anchors.horizontalCenter: parent.horizontalCenter; codePoint: parent.modelData.icon; size: 24; color: Theme.tokens.colors.icon03 }
                        Text {
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            text: parent.modelData.label
                            maximumLineCount: 2
                            wrapMode: Text.Wrap
                            elide: Text.ElideRight
                            font.family: Theme.controls.fontFamily
                            font.pixelSize: 12
                            color: Theme.tokens.colors.text03
                        }
                        TapHandler { onTapped: root.act(parent.modelData.key) }
                    }
                }
            }
            Rectangle { visible: !root.panelExpanded && panel.visible; width: parent.width; height: 1; color: Theme.tokens.colors.line07 }
            ReactionPanel {
                id: panel
                visible: root.open && MessageMenuActions.entries(root.message, true, true).some(e => e.key === "addReactions")
                width: parent.width
                onSelected: (name) => { MessageMenuActions.toggleReaction(root.message, name); root.close() }
                onExpandChanged: (v) => root.panelExpanded = v
            }
        }
    }
}
