// The "@" or "#" caret menu of the rich-text editor: it follows the editor's
// own trigger match through its source and hands a pick back to the editor
// page, which is restored afterwards. The editor keeps the keyboard and
// passes Up, Down, Enter and Escape here first (`handleKey`).
import QtQuick
import Korvella.Im.Input

Item {
    id: root
    objectName: "desktopWebTriggerMenu"

    property DesktopWebTriggerSource webSource
    property string trigger: "@"
    property string communityId: ""
    property string channelId: ""
    property real editorWidth: -1
    property real menuWidth: -1
    readonly property alias selector: selector
    readonly property bool open: menu.open
    // picked: a row was chosen.
    signal closed(bool picked)

    implicitWidth: menu.width
    implicitHeight: menu.height

    function handleKey(key) {
        if (!selector.hasMatch) return false
        if (key === Qt.Key_Escape) return selector.handleEscape()
        return candidates.handleKey(key)
    }

    DesktopTriggerSelector {
        id: selector
        trigger: root.trigger
        webSource: root.webSource
        communityId: root.communityId
        channelId: root.channelId
        onCloseRequested: (picked) => root.closed(picked)
    }
    MentionCandidates {
        id: candidates
        channelId: root.channelId
        trigger: selector.hasMatch ? root.trigger : ""
        search: selector.query
        onPicked: (shown, markup) => selector.pick(shown, markup)
    }
    MentionMenu {
        id: menu
        candidates: candidates
        editorWidth: root.editorWidth
        menuWidth: root.menuWidth
    }
}
