// The desktop toolbar over a hovered message: the reaction picker, "Reply" and "More" (the message menu
// without "Add Reactions"). While any message menu is open (menuLock) it neither shows nor hides.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Im

Item {
    id: root
    objectName: "hoverToolbar"
    required property imMessage message
    // Whether the pointer is over the message.
    property bool hovered: false
    property bool canReact: true
    property bool shown: false
    implicitWidth: bar.implicitWidth
    implicitHeight: 32
    visible: shown

    function follow() { if (!MessageMenuActions.menuLock) shown = hovered || own.hovered }
    onHoveredChanged: follow()
    // The toolbar rises above its row: the pointer on it is no longer over the row, and keeps it up itself.
    HoverHandler { id: own; onHoveredChanged: root.follow() }
    Connections { target: MessageMenuActions; function onMenuLockChanged() { root.follow() } }

    Rectangle {
        id: bar
        implicitWidth: buttons.implicitWidth + 8
        height: 32
        radius: 6
        color: Theme.tokens.colors.background02
        border.width: 1
        border.color: Theme.tokens.colors.line06
        Row {
            id: buttons
            x: 4
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            Popover {
                id: picker
                objectName: "toolbarPicker"
                visible: root.canReact
                width: 24
                height: 24
                position: 0
                // The toolbar sits at the row's right end: the panel keeps clear of the window's edges.
                screenPadding: 8
                onOpenChanged: (v) => { isOpen = v; MessageMenuActions.menuLock = v }
                popup: Component {
                    Rectangle {
                        implicitWidth: panel.implicitWidth
                        implicitHeight: panel.implicitHeight
                        color: Theme.tokens.colors.background02
                        radius: 8
                        border.color: Theme.tokens.colors.line06
                        ReactionPanelWeb {
                            id: panel
                            onSelected: (name) => {
                                MessageMenuActions.addReaction(root.message, name)
                                picker.isOpen = false
                                MessageMenuActions.menuLock = false
                            }
                        }
                    }
                }
                AppIconButton {
                    objectName: "toolbarEmoji"
                    anchors.fill: parent
                    glyph: 62003
                    tapHandler: () => { picker.isOpen = true; MessageMenuActions.menuLock = true }
                }
            }
            KvlTooltip {
                width: 24
                height: 24
                message: Tr.menuReply
                direction: KvlTooltip.Up
                AppIconButton {
                    objectName: "toolbarReply"
                    anchors.fill: parent
                    glyph: 62139
                    tapHandler: () => MessageMenuActions.reply(root.message)
                }
            }
            MessageMenu {
                id: more
                objectName: "toolbarMenu"
                width: 24
                height: 24
                message: root.message
                triggerMode: AppContextMenu.Manual
                rightClick: false
                direction: 2
                KvlTooltip {
                    id: moreTip
                    objectName: "toolbarMoreTip"
                    anchors.fill: parent
                    message: Tr.menuMore
                    direction: KvlTooltip.Up
                    AppIconButton {
                        objectName: "toolbarMore"
                        anchors.fill: parent
                        glyph: 0xF182
                        tapHandler: () => { moreTip.close(); more.openBeside() }
                    }
                }
            }
        }
    }
}
