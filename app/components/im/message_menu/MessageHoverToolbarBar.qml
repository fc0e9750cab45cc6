// The real buttons of a message's hover toolbar, made once the pointer reaches the toolbar (or a button is asked
// for): the reaction picker with its panel, "Reply" and "More" with the message menu. A toolbar that rests as its
// face loads none of their types.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Im

Rectangle {
    id: bar
    required property MessageHoverToolbar toolbar
    readonly property var parts: ({ toolbarPicker: picker, toolbarEmoji: emoji, toolbarReply: reply,
                                    toolbarMenu: more, toolbarMoreTip: moreTip, toolbarMore: moreButton })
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
            visible: bar.toolbar.canReact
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
                        // The user's own reaction with that emoji is taken back, any other added.
                        onSelected: (name) => {
                            MessageMenuActions.toggleReaction(bar.toolbar.message, name)
                            picker.isOpen = false
                            MessageMenuActions.menuLock = false
                            bar.toolbar.steps.dismiss()
                        }
                    }
                }
            }
            AppIconButton {
                id: emoji
                objectName: "toolbarEmoji"
                anchors.fill: parent
                glyph: 62003
                tapHandler: () => { picker.isOpen = !picker.isOpen; MessageMenuActions.menuLock = picker.isOpen }
            }
        }
        KvlTooltip {
            width: 24
            height: 24
            message: Tr.menuReply
            direction: KvlTooltip.Up
            AppIconButton {
                id: reply
                objectName: "toolbarReply"
                anchors.fill: parent
                glyph: 62139
                tapHandler: () => MessageMenuActions.reply(bar.toolbar.message)
            }
        }
        MessageMenu {
            id: more
            objectName: "toolbarMenu"
            width: 24
            height: 24
            message: bar.toolbar.message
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
                    id: moreButton
                    objectName: "toolbarMore"
                    anchors.fill: parent
                    glyph: 0xF182
                    tapHandler: () => { moreTip.close(); more.openBeside() }
                }
            }
        }
    }
}
