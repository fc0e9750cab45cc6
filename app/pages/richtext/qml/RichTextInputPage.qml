// The long-form composer of one conversation: a card with the editor page (title and body) above its toolbar.
// In a desktop chat pane it lies in the bottom panel, which it hides when it closes; as a route it pops itself.
import QtQuick
import Korvella.Design
import Korvella.Components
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
    readonly property RichTextInputPageState pageState: stateLoader.item
    readonly property alias toolbar: toolbar
    readonly property Item editorView: editorLoader.item
    // Run instead of hiding the bottom panel.
    property var onClose: null
    // Shown as the route: the key of the route page, whose location and extra give the inputs.
    property string routeKey: ""

    function routePage() {
        for (let p = root.parent; p; p = p.parent)
            if (p.objectName && p.objectName.indexOf("page_") === 0) return p
        return null
    }
    function close() {
        if (typeof root.onClose === "function") root.onClose()
        else if (root.routeKey !== "") DialogHost.popRoute(root)
        else root.BottomPanelToggleNotification.hide()
    }
    Component.onCompleted: {
        const p = root.channelId === "" ? root.routePage() : null
        if (p) root.routeKey = p.pageKey
    }

    // Made once the conversation is known: given, or read from the route.
    Loader {
        id: stateLoader
        active: root.channelId !== "" || root.routeKey !== ""
        sourceComponent: RichTextInputPageState {
            pageKey: root.routeKey
            channelId: root.channelId
            communityId: root.communityId
            messageId: root.messageId
            content: root.content
            view: editorLoader.item ? editorLoader.item.surface : null
            onCloseRequested: root.close()
        }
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
                active: root.pageState !== null
                visible: root.pageState !== null && !root.pageState.webFailed
                sourceComponent: editorComponent
            }
            Component {
                id: editorComponent
                RichTextWebView {
                    objectName: "richTextInputEditor"
                    focus: true
                    shellBackgroundColor: card.color
                    titlePlaceholder: Tr.richTextEnterTitle
                    placeholder: Tr.richTextEnterText
                    // The page's own format row only beside the desktop row; mobile rows carry their own controls.
                    useDesktopLayout: toolbar.state.desktop
                    showCloseButton: true
                    visibleInsertActions: []
                    builtInEmoji: true
                    // Openings after the first skip the page's load.
                    keepSpare: true
                }
            }
            Column {
                objectName: "richTextInputFailure"
                visible: root.pageState !== null && root.pageState.webFailed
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
                    text: root.pageState ? root.pageState.failureText : ""
                    color: Theme.tokens.colors.text02
                    font.pixelSize: 14
                }
                AppOutlinedButton {
                    objectName: "richTextInputRetry"
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: root.pageState !== null && (root.pageState.retryOffered || root.pageState.runtimeMissing)
                    label: root.pageState && root.pageState.runtimeMissing ? Tr.richTextGetRuntime : Tr.richTextRetry
                    pressHandler: function() {
                        // The runtime is part of this client: nothing to fetch.
                        if (root.pageState.runtimeMissing) return
                        root.pageState.retry()
                        editorLoader.sourceComponent = undefined
                        editorLoader.sourceComponent = editorComponent
                    }
                }
            }
        }

        Item {
            id: toolbarArea
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 1 }
            // The row, and on mobile layouts the panel area in the keyboard's place under it.
            height: toolbar.implicitHeight
            WebRichTextToolbar {
                id: toolbar
                anchors.fill: parent
                visible: root.pageState !== null && root.pageState.controllerKnown
                page: root.pageState
                disabled: !root.pageState || root.pageState.webFailed || !root.pageState.webReady
                onCloseRequested: root.close()
                onTriggerMenuRequested: (trigger, source, x, y, w) => triggerMenu.show(trigger, source, x, y, w)
            }
        }
    }

    // The "@" and "#" menus at the caret; the editor keeps the keyboard and the menu its Up, Down, Enter and Escape.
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

        TriggerMenuKeys {
            menu: menuLoader.item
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
