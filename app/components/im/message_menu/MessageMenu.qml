// The desktop menu of one message: right click on the row (with "Add Reactions"), or opened by a host's button.
// The entries come from MessageMenuActions; each tap runs through the message store.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.Im

AppContextMenu {
    id: root
    required property imMessage message
    property bool rightClick: triggerMode === AppContextMenu.RightClick
    signal closed()

    menuWidth: 220
    direction: -1
    cursorShape: Qt.ArrowCursor
    // Entries are read as the menu opens, so they follow the message's present state.
    items: _isOpen ? build(MessageMenuActions.entries(message, rightClick)) : []
    onOpenChanged: (v) => {
        MessageMenuActions.menuLock = v
        if (!v) root.closed()
    }
    function openBeside() { computeAndOpenAnchor() }
    // A menu that leaves the screen never leaves the hover toolbars frozen.
    Component.onDestruction: MessageMenuActions.menuLock = false

    Component {
        id: pickerEntry
        ReactionPanelWeb {
            property var closeMenu
            onSelected: (name) => { MessageMenuActions.addReaction(root.message, name); if (closeMenu) closeMenu() }
        }
    }

    function act(key) {
        const m = root.message
        switch (key) {
        case "viewReactions": {
            const rs = MessageMenuActions.reactions(m)
            if (rs.length > 0) MessageDialogs.openReactionViewer(m, rs[0].name)
            break
        }
        case "reply": MessageMenuActions.reply(m); break
        case "copy": MessageMenuActions.copy(m); break
        case "forward": MessageMenuActions.forward(m); break
        case "pin": case "unpin":
            if (key === "unpin") MessageDialogs.openPinDelete(m, () => MessageMenuActions.unpin(m))
            else MessageMenuActions.pin(m)
            break
        case "resend": MessageMenuActions.resend(m); break
        case "recall": MessageMenuActions.recall(m); break
        case "translate": MessageMenuActions.translate(m); break
        case "mention": MessageMenuActions.mention(m); break
        case "edit": MessageMenuActions.edit(m); break
        case "multiselect": MessageMenuActions.multiselect(m); break
        case "publish": MessageMenuActions.publish(m, null); break
        case "delete": case "deleteUser": MessageMenuActions.deleteMessage(m, false); break
        case "deleteAll": MessageMenuActions.deleteMessage(m, true); break
        case "report": MessageMenuActions.report(m); break
        default: break
        }
    }
    function build(entries) {
        const out = []
        for (let i = 0; i < entries.length; ++i) {
            const e = entries[i]
            const item = { label: e.label, dangerous: e.dangerous, key: e.key }
            if (e.icon) item.icon = e.icon
            if (e.key === "addReactions") {
                item.children = [{ builder: pickerEntry }]
                item.width = 480
            } else if (e.children) {
                item.children = build(e.children)
            } else {
                const key = e.key
                item.onTap = () => root.act(key)
            }
            out.push(item)
        }
        return out
    }
}
