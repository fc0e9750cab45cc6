// The long-form composer of one conversation: a card with the editor page (title and body) above its toolbar.
// In a desktop chat pane it lies in the bottom panel, which it hides when it closes; as a route it pops itself.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.RichTextWebView
import Korvella.WebPc.Components
import Korvella.Im.Input
import Korvella.Pages.RichText

FocusScope {
    id: root
    objectName: "richTextInputPage"
    property string channelId: ""
    property string communityId: ""
    property string messageId: payload && payload.messageId ? payload.messageId : ""
    // JSON text of the document to start from; "" for the stored draft.
    property string content: payload && payload.content ? payload.content : ""
    // What the bottom panel was opened with: {messageId, content}.
    property var payload: null
    readonly property alias pageState: pageState
    readonly property alias toolbar: toolbar
    readonly property Item editorView: editorLoader.item
    // Run instead of hiding the bottom panel (the route page pops itself).
    property var onClose: null

    function close() {
        if (typeof root.onClose === "function") root.onClose()
        else root.BottomPanelToggleNotification.hide()
    }

    RichTextInputPageState {
        id: pageState
        channelId: root.channelId
        communityId: root.communityId
        messageId: root.messageId
        content: root.content
        view: editorLoader.item ? editorLoader.item.surface : null
        onCloseRequested: root.close()
    }

    Rectangle {
        id: card
        anchors.fill: parent
        radius: 8
        color: Theme.tokens.colors.schemesSurfaceContainerLowest
        border.width: 1
        border.color: Theme.tokens.colors.line03
        clip: true

        Item {
            id: editorArea
            anchors { left: parent.left; right: parent.right; top: parent.top; bottom: toolbarArea.top; margins: 1 }
            Loader {
                id: editorLoader
                anchors.fill: parent
                visible: !pageState.webFailed
                sourceComponent: RichTextWebView {
                    objectName: "richTextInputEditor"
                    focus: true
                    shellBackgroundColor: card.color
                    titlePlaceholder: Tr.richTextEnterTitle
                    placeholder: Tr.richTextEnterText
                    useDesktopLayout: true
                    showCloseButton: true
                    visibleInsertActions: []
                }
            }
            Column {
                objectName: "richTextInputFailure"
                visible: pageState.webFailed
                anchors.centerIn: parent
                width: Math.min(parent.width - 48, 420)
                spacing: 12
                KvlIcon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    codePoint: 0xF135
                    size: 40
                    color: Theme.tokens.colors.redPrimary
                }
                Text {
                    objectName: "richTextInputFailureText"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: pageState.failureText
                    color: Theme.tokens.colors.text02
                    font.pixelSize: 14
                }
                AppOutlinedButton {
                    objectName: "richTextInputRetry"
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: pageState.retryOffered || pageState.runtimeMissing
                    label: pageState.runtimeMissing ? Tr.richTextGetRuntime : Tr.richTextRetry
                    pressHandler: function() {
                        // The runtime is part of this client: nothing to fetch.
                        if (pageState.runtimeMissing) return
                        pageState.retry()
                        editorLoader.active = false
                        editorLoader.active = true
                    }
                }
            }
        }

        Item {
            id: toolbarArea
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 1 }
            height: 48
            WebRichTextToolbar {
                id: toolbar
                anchors.fill: parent
                visible: pageState.controllerKnown
                page: pageState
                disabled: pageState.webFailed || !pageState.webReady
                onCloseRequested: root.close()
                onTriggerMenuRequested: (trigger, source, x, y, w) => triggerMenu.show(trigger, source, x, y, w)
            }
        }
    }

    // The "@" and "#" menus at the caret; the page keeps the keyboard.
    Item {
        id: triggerMenu
        z: 10
        property string trigger: "@"
        property var source: null
        property real editorWidth: -1

        function show(t, s, x, y, w) {
            const p = root.mapFromItem(null, x, y)
            triggerMenu.x = p.x + 8
            triggerMenu.y = Math.min(p.y + 4, Math.max(0, root.height - 240))
            triggerMenu.trigger = t
            triggerMenu.source = s
            triggerMenu.editorWidth = w
            menuLoader.active = true
        }
        function done() {
            menuLoader.active = false
            triggerMenu.source = null
            toolbar.state.menuClosed()
        }

        Loader {
            id: menuLoader
            active: false
            sourceComponent: DesktopWebTriggerMenu {
                webSource: triggerMenu.source
                trigger: triggerMenu.trigger
                communityId: root.communityId
                channelId: root.channelId
                editorWidth: triggerMenu.editorWidth
                menuWidth: 320
                onClosed: Qt.callLater(triggerMenu.done)
            }
        }
    }
}
