// The comment composer of posts, questions and answers: one text with "@"
// mentions and emoji, at most one image and an optional reply, handed to the
// host. The layout follows the platform (landscape on the desktop, portrait
// in a phone's browser); the state is made once and outlives the layout.
import QtQuick
import Korvella.Components
import Korvella.InputMenu

Item {
    id: root
    objectName: "inputMenu"

    property string channelId: ""
    property int maxLength: 500
    property string initialText: ""
    property var reply: ({})
    property bool landscape: !DialogHost.mobileBrowser
    readonly property alias menuState: menuState
    readonly property Item editor: layout.item ? layout.item.editor : null
    readonly property Item layoutItem: layout.item
    signal sent(string markup, var attachments)
    signal changed(string plain, string markup)
    signal replyCancelled()
    // The landscape "Cancel" (the portrait layout has none).
    signal cancelled()

    implicitWidth: layout.item ? layout.item.implicitWidth : 0
    implicitHeight: layout.item ? layout.item.implicitHeight : 0

    InputMenuState {
        id: menuState
        channelId: root.channelId
        editor: root.editor
        maxLength: root.maxLength
        initialText: root.initialText
        reply: root.reply
        enterSends: root.landscape
        followsFocusRequests: !root.landscape
        onSend: (markup, attachments) => root.sent(markup, attachments)
        onChanged: (plain, markup) => root.changed(plain, markup)
        onReplyCancelled: root.replyCancelled()
    }

    Loader {
        id: layout
        width: root.width
        sourceComponent: root.landscape ? landscapeLayout : portraitLayout
    }
    Component {
        id: landscapeLayout
        LandscapeInputMenu { menu: root; menuState: root.menuState }
    }
    Component {
        id: portraitLayout
        PortraitInputMenu { menu: root; menuState: root.menuState }
    }
}
