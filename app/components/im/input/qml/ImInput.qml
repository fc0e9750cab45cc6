// The composer: the reply and edit bar, a growing text field and a send
// button. Enter sends through the channel's message store, Shift+Enter breaks
// the line; the button is off while there is nothing to send or slow mode
// holds the next message back.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.PowerForm
import Korvella.Im.Input
import Korvella.L10n
import Korvella.WebPc.Components

Item {
    id: root

    property string channelId: ""
    property string hintText: ""
    // The desktop tool bar under the field (emoji, member, channel); labelled or icons.
    property bool toolBar: false
    property bool toolBarLabels: true
    property bool toolBarChannel: true
    // Touch layouts take the mobile tool bar, whose "@" and "#" open the portrait sheets.
    property bool landscape: !DialogHost.mobileBrowser
    // On a desktop the field takes the keyboard when a conversation opens in it, so typing goes there at once.
    property bool autofocus: landscape
    Component.onCompleted: if (autofocus && channelId !== "") field.editor.forceActiveFocus()
    onChannelIdChanged: if (autofocus && channelId !== "") field.editor.forceActiveFocus()
    readonly property Item toolBarItem: landscape ? tools : mobileTools
    readonly property alias mentionPicker: picker
    readonly property alias text: field.editorText
    readonly property alias controller: controller
    readonly property alias session: session
    readonly property alias voice: voice
    readonly property alias inputState: inputState
    signal finished(string messageId, string status)
    signal refused(string reason)

    // The field gives up the keyboard and no input mode stays on (the emoji, image and expand buttons).
    function unfocus() {
        field.editor.focus = false
        inputState.inputType = 0
    }
    // To the field, while no other field has the keyboard: it is nowhere, on the composer's own items or on a
    // scope around it.
    function keyboardBack() {
        const f = root.Window.activeFocusItem
        let mine = !f
        for (let p = f; p && !mine; p = p.parent) mine = p === root
        for (let p = root.parent; p && !mine; p = p.parent) mine = p === f
        if (mine && root.visible) field.editor.forceActiveFocus()
    }
    // The chat pane's bottom panel: a new text, or the rich-text message `messageId` to edit. The pane's host
    // hears it; outside a desktop chat pane nothing does.
    function showBottomPanel(messageId) {
        // The host gives the keyboard back to the field once the panel has gone.
        root.BottomPanelToggleNotification.show({ messageId: messageId || "" })
        unfocus()
    }

    implicitWidth: 480
    implicitHeight: quoteBar.implicitHeight + Math.max(field.height, send.height) + 16
                    + (toolBar ? toolBarItem.implicitHeight + 4 : 0) + (commandRow.visible ? commandRow.height : 0)

    ComposerSession {
        id: session
        channelId: root.channelId
        editor: field.editor
        onFinished: (messageId, status) => root.finished(messageId, status)
        onRefused: (reason) => root.refused(reason)
        onRichTextEditRequested: (messageId) => root.showBottomPanel(messageId)
    }

    // The channel's shortcut commands, while no command is being filled in and no reply is written.
    BotCommandRowModel {
        id: commandRowModel
        channelId: root.channelId
    }
    // The command pickers take their plain forms in a phone's browser. Each is built the first time it is
    // needed and then kept; each is made by URL, so that the composer loads neither form's type before it shows
    // one, nor ever the other form's.
    function formUrl(desktop, phone) { return Qt.resolvedUrl(DialogHost.mobileBrowser ? phone : desktop) }
    Loader {
        id: commandRow
        // Latched rather than set from onLoaded, which would write the binding it is loading from.
        active: false
        Binding on active { when: commandRowModel.shown; value: true; restoreMode: Binding.RestoreNone }
        Component.onCompleted: setSource(root.formUrl("BotCommandRow.qml", "MobileBotCommandRow.qml"),
                                         { model: commandRowModel })
        visible: commandRowModel.shown && !session.slashDrafting && !session.replying
        height: visible ? implicitHeight : 0
        anchors.bottom: quoteBar.top
        width: root.width
    }

    ComposerQuoteBar {
        id: quoteBar
        objectName: "composerQuoteBar"
        x: 8
        anchors.bottom: form.top
        width: form.width
        session: session
    }

    // The "@" button's menu: open from the press until a pick or Escape; a
    // press while it is open, or within 300 ms after it closed, does nothing.
    property string buttonTrigger: ""
    property bool mentionBusy: false
    function openMentionMenu() {
        if (mentionBusy || !session.ready) return
        mentionBusy = true
        buttonTrigger = "@"
        field.editor.forceActiveFocus()
    }
    function closeMentionMenu() {
        if (buttonTrigger === "") return
        buttonTrigger = ""
        mentionRelease.restart()
    }
    // The tool bar's "Member": the selection dialog, under the same guard.
    function openMentionDialog() {
        if (mentionBusy || !session.ready) return
        mentionBusy = true
        if (!madeMentionDialog) {
            const dialog = Qt.createComponent(Qt.resolvedUrl("MentionSelectionDialog.qml"))
                             .createObject(root, { parent: root.Window.contentItem, channelId: root.channelId })
            dialog.parent = Qt.binding(() => root.Window.contentItem)
            dialog.channelId = Qt.binding(() => root.channelId)
            dialog.picked.connect((mentions) => {
                field.editor.forceActiveFocus()
                for (const m of mentions) session.insertMention(m.shown, m.markup)
            })
            dialog.closed.connect(() => mentionRelease.restart())
            madeMentionDialog = dialog
        }
        madeMentionDialog.open()
    }
    // Built by URL on first use, so that the composer does not load its type, and then kept.
    property var madeMentionDialog: null
    readonly property var mentionDialog: madeMentionDialog
    Timer {
        id: mentionRelease
        interval: 300
        onTriggered: {
            field.editor.forceActiveFocus()
            root.mentionBusy = false
        }
    }
    Connections {
        target: field.editor
        function onTextChanged() { root.closeMentionMenu() }
        // A press elsewhere closes the button's menu like Escape; the focus comes back after the guard.
        function onActiveFocusChanged() { if (!field.editor.activeFocus) root.closeMentionMenu() }
    }

    MentionCandidates {
        id: candidates
        channelId: root.channelId
        trigger: root.buttonTrigger !== "" ? root.buttonTrigger
                 : (field.editor.activeFocus && session.trigger !== "/" ? session.trigger : "")
        search: root.buttonTrigger !== "" ? "" : session.query
        onPicked: (shown, markup, focus) => {
            const fromButton = root.buttonTrigger !== ""
            session.insertMention(shown, markup)
            if (fromButton) root.closeMentionMenu()
            else field.editor.forceActiveFocus()
        }
    }

    MentionMenu {
        id: mentionMenu
        candidates: candidates
        z: 10
        // Desktop: in the window's popup, above the caret line. A phone's browser draws it above the field.
        popup: !DialogHost.mobileBrowser
        // The anchor in window coordinates: from the trigger's place (or the caret, for the button's menu),
        // and 4 px above the field, so that the list never covers the lines being typed.
        function triggerRect() {
            return root.buttonTrigger === "" && session.triggerPosition >= 0
                ? field.editor.positionToRectangle(session.triggerPosition) : field.editor.cursorRectangle
        }
        function caretLine() {
            const at = triggerRect()
            const x = field.editor.mapToItem(null, at.x, 0).x
            const top = root.mapToItem(null, 0, form.y - 4).y
            return Qt.rect(x, top, Math.max(1, at.width), 4)
        }
        anchor: function() {
            const rect = caretLine()
            return { rect: rect, position: Qt.point(rect.x, rect.y), maxHeight: listMaxHeight(rect.y) }
        }
        onDismissed: {
            session.dismissTrigger()
            root.closeMentionMenu()
        }
        function listMaxHeight(bottom) {
            return TriggerMenuRules.listMaxHeight(channels, root.buttonTrigger !== "", bottom)
        }
        // In place: at the caret, above the field.
        readonly property real caretX: {
            if (!mentionMenu.open || popup) return 0
            return field.editor.mapToItem(root, triggerRect().x, 0).x
        }
        x: Math.max(8, Math.min(caretX, root.width - width - 8))
        y: form.y - height - 4
        // Typed lists keep clear of the window's top; the button's caret menu has its own limit.
        maxHeight: listMaxHeight(bottomInWindow)
        // Its bottom edge in the window, again when the window or the composer moves.
        readonly property real bottomInWindow: {
            if (!mentionMenu.open) return 0
            root.Window.height; root.y; form.y
            return root.mapToItem(null, 0, form.y - 4).y
        }
        onRowPressed: field.editor.forceActiveFocus()
    }

    // "/" in a community channel, outside a reply or an edit: the bots' commands.
    CommandListModel {
        id: commandList
        channelId: root.channelId
        active: field.editor.activeFocus && session.trigger === "/" && !session.slashDrafting
                && !session.replying && !session.editing
        search: session.trigger === "/" ? session.query : ""
        onPicked: (appId, commandId, slash) => {
            if (slash) session.insertSlashCommand(commandList)
            else session.openPickedCommand(commandList)
            field.editor.forceActiveFocus()
        }
    }

    // A phone's browser draws the list in place above the field; the desktop shows it in the window's popup.
    Loader {
        id: commandPanel
        property bool built: false
        active: DialogHost.mobileBrowser && (built || commandList.active)
        onLoaded: {
            built = true
            item.rowPressed.connect(() => field.editor.forceActiveFocus())
        }
        Component.onCompleted: setSource(Qt.resolvedUrl("MobileCommandListPanel.qml"), { model: commandList })
        z: 10
        width: root.width
        y: form.y - height - 4
        visible: item !== null && item.open
    }
    MenuAnchor {
        id: commandPopup
        open: !DialogHost.mobileBrowser && commandList.active && commandList.count > 0
        verticalDirection: "above"
        geometry: function() {
            return { rect: null, position: root.mapToItem(null, 8, form.y - 4), maxHeight: 360,
                     width: Math.min(form.width, 560) }
        }
        // The panel from its file at each opening, so that a composer whose "/" is never typed does not load it.
        content: Component {
            Loader {
                Component.onCompleted: setSource(Qt.resolvedUrl("CommandListPanel.qml"),
                                                 { model: commandList, implicitHeight: commandList.panelHeight })
                onLoaded: {
                    item.implicitHeight = Qt.binding(() => commandList.panelHeight)
                    item.rowPressed.connect(() => field.editor.forceActiveFocus())
                }
            }
        }
        onDismissed: session.dismissTrigger()
    }
    readonly property Item commandListPanel: DialogHost.mobileBrowser ? commandPanel.item
                                                                      : commandPopup.panel ? commandPopup.panel.item : null

    // The command being filled in: its options, the caret's option and its choices.
    Loader {
        id: slashPanel
        property bool built: false
        active: built || session.slashDrafting
        onLoaded: {
            built = true
            item.pressed.connect(() => field.editor.forceActiveFocus())
        }
        Component.onCompleted: setSource(root.formUrl("SlashCommandPanel.qml", "MobileSlashCommandPanel.qml"),
                                         { session: root.session })
        z: 10
        x: DialogHost.mobileBrowser ? 0 : 8
        width: DialogHost.mobileBrowser ? root.width : form.width
        y: form.y - height - 4
        visible: session.slashDrafting && field.editor.activeFocus && session.trigger !== "@" && session.trigger !== "#"
    }

    ImInputController {
        id: controller
        commandList: commandList
        channelId: root.channelId
        editor: field.editor
        session: session
        candidates: candidates
        onMenuDismissed: root.closeMentionMenu()
        onFinished: (messageId, status) => root.finished(messageId, status)
        onRefused: (reason) => root.refused(reason)
    }

    // The field is a form item; its form holds nothing else.
    PowerForm {
        id: form
        x: addButton.x + addButton.width + (addButton.shown ? 4 : 0)
        anchors.bottom: root.toolBar ? root.toolBarItem.top : parent.bottom
        anchors.bottomMargin: root.toolBar ? 4 : 8
        width: root.width - x - send.width - burnButton.implicitWidth - voice.implicitWidth - 16
        height: field.height

        MultilineInputField {
            id: field
            objectName: "composerField"
            name: "content"
            readonly property string editorText: editor.text
            width: form.width
            minLines: 1
            maxLines: 6
            // Slow mode speaks over the page's hint.
            hintText: session.slowMode || root.hintText === "" ? session.hint : root.hintText
            trailingInset: emojiButton.width + attach.width + mentionButton.width + expand.width + 16
            keepFocusItems: [mentionMenu, mentionMenu.panel, commandPanel, commandPopup.panel, slashPanel, slashPanel.item ? slashPanel.item.choiceList : null,
                             commandRow]

            // The built-in emoji go into the field; one of the community's own is sent at once.
            InputEmojiButton {
                id: emojiButton
                objectName: "fieldEmoji"
                anchors.right: mentionButton.left
                anchors.rightMargin: 4
                anchors.verticalCenter: attach.verticalCenter
                showLabel: false
                position: 2  // above, its right edge on the button's: the field ends near the window's edge
                communityId: session.communityId
                showTabs: true
                onToggled: root.unfocus()
                // Closed, with or without a pick: typing goes on in the field unless another field took the keyboard.
                onIsOpenChanged: if (!isOpen) Qt.callLater(root.keyboardBack)
                onPicked: (name) => {
                    session.insertEmoji(name)
                    field.editor.forceActiveFocus()
                }
                onCustomPicked: (image) => session.sendCustomEmoji(image)
                onManageRequested: session.openStickerManagement()
            }

            // "@" in the field's own font: the picker at the caret.
            Item {
                id: mentionButton
                objectName: "mentionButton"
                anchors.right: attach.left
                anchors.rightMargin: 4
                anchors.verticalCenter: attach.verticalCenter
                width: 28
                height: 28
                Text {
                    anchors.centerIn: parent
                    text: "@"
                    font.pixelSize: 18
                    font.weight: Font.Medium
                    color: mentionHover.hovered ? Theme.tokens.colors.text01 : Theme.tokens.colors.icon03
                }
                HoverHandler { id: mentionHover; cursorShape: Qt.PointingHandCursor }
                TapHandler { onTapped: root.openMentionMenu() }
            }

            ImAttachButton {
                id: attach
                anchors.right: expand.left
                anchors.rightMargin: 4
                anchors.top: parent.top
                anchors.topMargin: 3
                channelId: root.channelId
                onPicking: root.unfocus()
            }

            // The bottom panel for a longer text; the dot, made while there is one, tells of a rich-text draft
            // kept there.
            Item {
                id: expand
                objectName: "expandButton"
                anchors.right: parent.right
                anchors.rightMargin: 6
                anchors.verticalCenter: attach.verticalCenter
                width: expandTool.width
                height: expandTool.height
                HoverTooltip {
                    id: expandTool
                    objectName: "expandTool"
                    tooltipName: "toolButtonTooltip"
                    message: Tr.expand
                    direction: KvlTooltip.Up
                    ComposerIconButton {
                        objectName: "toolButtonIcon"
                        glyph: 0xF294
                        iconSize: 20
                        padding: 4
                        tapHandler: function() { root.showBottomPanel("") }
                    }
                }
                Loader {
                    anchors.fill: parent
                    active: session.richTextDraft
                    sourceComponent: KvlBadge {
                        show: true
                        Item { width: expand.width; height: expand.height }
                    }
                }
            }
        }
    }

    // After the field: drawn after it, its glyph joins the field's icon glyphs in one batch.
    InputAddButton {
        id: addButton
        x: 8
        // Centred on the first line of the field.
        anchors.top: form.top
        anchors.topMargin: Math.max(0, (Math.min(form.height, 52) - height) / 2)
        width: implicitWidth
        height: implicitHeight
        channelId: root.channelId
        onPicking: field.editor.focus = false
    }

    // Each tool bar is built only while the composer shows it.
    Loader {
        id: tools
        objectName: "composerToolBar"
        active: root.toolBar && root.landscape
        visible: active
        x: 8
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 8
        width: root.width - 16
        // Inside the bar `session` is the bar's own property: the composer's is `root.session`.
        sourceComponent: DesktopInputMenuBar {
            session: root.session
            editor: field.editor
            showLabels: root.toolBarLabels
            showChannel: root.toolBarChannel
            communityId: root.session.communityId
            onMember: function() { root.openMentionDialog() }
            onCustomEmoji: (image) => root.session.sendCustomEmoji(image)
        }
    }

    Loader {
        id: mobileTools
        active: root.toolBar && !root.landscape
        visible: active
        anchors.bottom: parent.bottom
        width: root.width
        // Made by URL, so that a desktop composer does not load the phone's bar and its emoji panel.
        source: "MobileInputMenuBar.qml"
        onLoaded: {
            item.objectName = "composerMobileToolBar"
            item.focusNodes = Qt.binding(() => [field.editor])
            item.focusSyncPaused = Qt.binding(() => picker.busy)
            item.onEmojiSelected = function(name) { root.session.insertEmoji(name) }
            item.onAt = function() { return picker.showMembers() }
            item.onChannel = Qt.binding(() => root.toolBarChannel ? function() { return picker.showChannels() } : null)
        }
    }
    MentionPicker {
        id: picker
        channelId: root.channelId
        session: session
        editor: field.editor
        landscape: root.landscape
    }

    // Which panel the channel's composer shows: the keyboard while the field has focus, voice while held.
    ImInputState {
        id: inputState
        channelId: root.channelId
    }
    Connections {
        target: field.editor
        function onActiveFocusChanged() {
            if (!voice.recorder.recording) inputState.inputType = field.editor.activeFocus ? 1 : 0
        }
    }

    // Over the field while a voice message is held; built at the first recording, from its file.
    Loader {
        property bool built: false
        active: built || voice.recorder.recording
        onLoaded: built = true
        anchors.fill: form
        Component.onCompleted: setSource(Qt.resolvedUrl("VoiceRecordPanel.qml"), { recorder: voice.recorder })
    }

    InputSelfDestructDurationButton {
        id: burnButton
        objectName: "burnDurationButton"
        anchors.right: voice.left
        anchors.verticalCenter: send.verticalCenter
        channelId: root.channelId
    }

    ImVoiceButton {
        id: voice
        objectName: "voiceRecordButton"
        anchors.right: send.left
        anchors.verticalCenter: send.verticalCenter
        width: implicitWidth
        height: implicitHeight
        channelId: root.channelId
    }

    SendButton {
        id: send
        objectName: "sendButton"
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: form.verticalCenter
        enabled: controller.sendable(field.editorText) && session.maySend
        pressHandler: function() { controller.send(field.editorText) }
    }
}
