// The long article editor: the heading with its close button, the required cover, the title and body in the
// web-page editor, the topic and "Publish Long article". On a mobile browser the same fields fill the screen under
// an app bar, and while the user writes the formatting row takes the place of the topic and the button. The state and every decision are the C++ editor's; the page pops itself when the editor is done.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.RichTextWebView
import Korvella.Im
import Korvella.Im.Input
import Korvella.Pages.RichText
import Korvella.WebPc.Components
import Korvella.Circle

FocusScope {
    id: page
    objectName: "circlePublishRichTextPage"
    readonly property alias editor: editor
    readonly property Item editorView: editorLoader.item
    readonly property bool mobile: DialogHost.mobileBrowser
    readonly property var colors: Theme.tokens.colors
    readonly property real coverSize: mobile ? 88 : 76
    // A phone's editing layout: no cover, topic or button while the user writes; the end-editing action instead.
    readonly property bool writing: mobile && editor.editing
    implicitWidth: 820
    implicitHeight: 700

    CirclePublishRichTextEditor {
        id: editor
        mobile: page.mobile
        view: editorLoader.item ? editorLoader.item.surface : null
        onCloseRequested: (published) => DialogHost.popRoute(page, published ? true : null)
        onDraftDialogRequested: page.askToKeep()
        onTriggerMenuRequested: (trigger, source, x, y, w) => triggerMenu.show(trigger, source, x, y, w)
        onMentionSheetRequested: (trigger) => sheetPicks.open(trigger)
        onEmojiMenuRequested: (x, y) => emojiMenu.open(x, y)
        onEditingChanged: if (!editing && page.mobile) backGuard.forceActiveFocus()
    }

    // A phone's system back (or Escape) runs the leave rule: the page holds the keyboard whenever nobody writes.
    Item {
        id: backGuard
        objectName: "circleRichTextBackGuard"
        Keys.onBackPressed: (event) => { event.accepted = true; editor.leave() }
        Keys.onEscapePressed: (event) => { event.accepted = true; editor.leave() }
    }

    // A phone's "@" and "#": the member or channel sheet; its picks go back to the editor, which puts them in
    // at the sign.
    CircleMentionPickers {
        id: mentionSheets
        objectName: "circleRichTextPickers"
        channelId: editor.circleId
        communityId: editor.communityId
        session: sheetPicks
    }
    QtObject {
        id: sheetPicks
        property var picks: []
        function insertMention(shown, markup) { picks.push({ shown: shown, markup: markup }) }
        function open(trigger) {
            picks = []
            const settled = trigger === "#" ? mentionSheets.showChannels() : mentionSheets.showMembers()
            if (!settled) { editor.finishMentionSheet([]); return }
            settled.then(function() { editor.finishMentionSheet(sheetPicks.picks) })
        }
    }
    Component.onCompleted: {
        if (page.mobile) backGuard.forceActiveFocus()
        editor.pageKey = DialogHost.routeOf(page).pageKey || ""
    }

    // "Do you want to keep this editing": "retain" keeps the draft (the page stays when a length check fails),
    // "not retain" drops it; dismissing changes nothing. The gate keeps the web view from taking the clicks.
    function askToKeep() {
        if (page.mobile)
            return DialogHost.showSheet({ child: keepSheet, title: Tr.circleMediaKeepEditing })
        editor.holdPointerGate(true)
        // The choice runs once the prompt is gone: the page pops itself only while it is on top.
        let choice = null
        const result = DialogHost.showConfirmationDialog({
            title: Tr.circleMediaTips, subtitle: Tr.circleMediaKeepEditing,
            okText: Tr.circleMediaRetain, cancelText: Tr.circleMediaNotRetain,
            onOk: function() { choice = editor.retain },
            onCancel: function() { choice = editor.discard } })
        if (!result) editor.holdPointerGate(false)
        else result.finished.connect(function() {
            editor.holdPointerGate(false)
            if (choice) Qt.callLater(choice)
        })
        return result
    }
    Component {
        id: keepSheet
        Column {
            id: options
            width: parent ? parent.width : 390
            Repeater {
                model: [{ label: Tr.circleMediaRetain, keep: true }, { label: Tr.circleMediaNotRetain, keep: false }]
                Item {
                    required property var modelData
                    objectName: modelData.keep ? "keepRetain" : "keepNotRetain"
                    width: options.width
                    height: 56
                    Text {
                        anchors.centerIn: parent
                        text: parent.modelData.label
                        font.family: Theme.controls.fontFamily
                        font.pixelSize: 16
                        color: page.colors.text02
                    }
                    TapHandler {
                        onTapped: {
                            const keep = parent.modelData.keep
                            DialogHost.popRoute(options)
                            Qt.callLater(keep ? editor.retain : editor.discard)
                        }
                    }
                }
            }
        }
    }

    Rectangle {
        anchors.fill: parent
        color: page.colors.background03
    }

    // Header: the centred heading and the close button.
    Item {
        id: header
        width: parent.width
        height: page.mobile ? 56 : 72
        Text {
            objectName: "circleRichTextHeading"
            visible: !page.writing
            anchors.centerIn: parent
            text: Tr.circleRichTextHeading
            font.family: Theme.controls.fontFamily
            font.pixelSize: 18
            font.weight: Font.Medium
            color: page.colors.text01
        }
        Rectangle {
            objectName: "circleRichTextClose"
            visible: !page.writing
            anchors.verticalCenter: parent.verticalCenter
            anchors.right: page.mobile ? undefined : parent.right
            anchors.left: page.mobile ? parent.left : undefined
            anchors.margins: 20
            width: 32
            height: 32
            radius: 6
            color: closeHover.hovered ? page.colors.fill03 : "transparent"
            KvlIcon {
                anchors.centerIn: parent
                codePoint: page.mobile ? 0xF132 : 0xF1A6
                size: 20
                color: page.colors.text01
            }
            HoverHandler { id: closeHover; cursorShape: Qt.PointingHandCursor }
            TapHandler { onTapped: editor.leave() }
        }
        AppIconButton {
            objectName: "circleRichTextDone"
            visible: page.writing
            anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
            glyph: 0xF21F
            iconSize: 24
            tapHandler: () => editor.unFocus()
        }
    }

    Column {
        id: fields
        anchors { left: parent.left; right: parent.right; top: header.bottom }
        anchors.bottom: page.writing ? toolbarLoader.top : footer.top
        // A phone's topic row stands 130 above its full-width button.
        anchors.bottomMargin: page.mobile && !page.writing ? 130 : 0
        anchors.leftMargin: page.mobile ? 16 : 32
        anchors.rightMargin: page.mobile ? 16 : 32
        spacing: 12

        // Collapses over 300 ms while a phone's user writes.
        Column {
            id: coverArea
            objectName: "circleRichTextCoverArea"
            width: fields.width
            spacing: fields.spacing
            clip: true
            height: page.writing ? 0 : implicitHeight
            Behavior on height { NumberAnimation { duration: 300 } }
            Row {
                spacing: 2
                Text {
                    text: Tr.circleCover
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: 16
                    font.weight: Font.Medium
                    color: page.colors.text01
                }
                Text {
                    objectName: "circleRichTextRequired"
                    text: "*"
                    font.pixelSize: 16
                    color: page.colors.redPrimary
                }
            }
            Item {
                width: page.coverSize
                height: page.coverSize
                CircleMediaWidget {
                    objectName: "circleRichTextCover"
                    visible: editor.coverList.length > 0
                    anchors.fill: parent
                    attachment: editor.coverList.length > 0 ? editor.coverList[0] : ({})
                    coverBadge: true
                    radius: page.mobile ? 12 : 8
                    movable: editor.coverList.length > 1
                    onDelete: function() { editor.removeCover() }
                }
                Rectangle {
                    objectName: "circleRichTextAddCover"
                    visible: editor.coverList.length === 0
                    anchors.fill: parent
                    radius: page.mobile ? 12 : 8
                    color: addHover.hovered ? page.colors.fill04 : page.colors.fill02
                    border.width: 1
                    border.color: page.colors.border01
                    KvlIcon { anchors.centerIn: parent; codePoint: 0xF1F8; size: 28; color: page.colors.icon03 }
                    HoverHandler { id: addHover; cursorShape: Qt.PointingHandCursor }
                    TapHandler { onTapped: editor.pickCover() }
                }
            }
        }
        Text {
            text: Tr.circleMediaEditContent
            font.family: Theme.controls.fontFamily
            font.pixelSize: 16
            font.weight: Font.Medium
            color: page.colors.text01
        }
        Rectangle {
            id: box
            objectName: "circleRichTextBox"
            width: fields.width
            height: fields.height - y - (page.writing ? 0 : page.mobile ? mobileTopicRow.height : topicRow.height)
                    - fields.spacing
            radius: page.mobile ? 0 : 8
            color: page.colors.schemesSurfaceContainerLowest
            border.width: page.mobile ? 0 : 1
            border.color: page.colors.border01
            Loader {
                id: editorLoader
                anchors.fill: parent
                anchors.margins: page.mobile ? 0 : 10
                sourceComponent: RichTextWebView {
                    objectName: "circleRichTextEditor"
                    focus: true
                    shellBackgroundColor: box.color
                    titlePlaceholder: Tr.circleRichTextTitleHint
                    placeholder: Tr.richTextEnterText
                    useDesktopLayout: !page.mobile
                    showCloseButton: false
                    visibleInsertActions: page.mobile ? [] : ["emoji", "mention", "channel", "image"]
                    builtInEmoji: true
                }
            }
            // The press still reaches the editor: from now on its focus is the user's.
            TapHandler {
                gesturePolicy: TapHandler.DragThreshold
                grabPermissions: PointerHandler.ApprovesTakeOverByAnything
                onPressedChanged: if (pressed) editor.touchEditor()
            }
        }
        CircleTopicPickerRow {
            id: mobileTopicRow
            visible: page.mobile && !page.writing
            width: fields.width
            editor: page.editor
            beforeOpen: () => page.editor.unFocus()
        }
        Row {
            id: topicRow
            visible: !page.mobile
            height: page.mobile ? 0 : 44
            spacing: 16
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: Tr.circleTopicChoose
                font.family: Theme.controls.fontFamily
                font.pixelSize: 14
                color: page.colors.text02
            }
            DesktopTopicDropdown {
                objectName: "circleRichTextTopic"
                anchors.verticalCenter: parent.verticalCenter
                items: editor.topics
                selected: editor.topicId === "" ? undefined : editor.topicId
                hintText: Tr.circleRichTextTopicHint
                emptyText: Tr.circleTopicNone
                onChanged: (value) => editor.selectTopic(value === undefined ? "" : value)
                onMenuOpenChanged: editor.holdPointerGate(menuOpen)
            }
        }
    }

    Item {
        id: footer
        anchors.bottom: parent.bottom
        width: parent.width
        visible: !page.writing
        height: page.writing ? 0 : page.mobile ? 76 : 80
        AppFilledButton {
            objectName: "circleRichTextPublish"
            anchors.verticalCenter: parent.verticalCenter
            anchors.right: parent.right
            anchors.rightMargin: page.mobile ? 16 : 32
            width: page.mobile ? parent.width - 32 : implicitWidth
            size: page.mobile ? ButtonStyle.ButtonSize.Large : ButtonStyle.ButtonSize.ExtraLarge
            label: page.mobile ? Tr.circleMediaPublish : Tr.circleRichTextHeading
            enabled: editor.canPublish
            opacity: editor.canPublish ? 1 : 0.4
            pressHandler: function() { editor.publish() }
        }
    }

    // A phone's formatting row while the user writes, in the place the topic row and "Publish" give up; its
    // buttons go through the editor's own insert host and sheets, and "Complete" ends editing.
    Loader {
        id: toolbarLoader
        active: page.mobile
        visible: page.writing
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: page.writing && item ? item.implicitHeight : 0
        sourceComponent: WebRichTextToolbar {
            objectName: "circleRichTextToolbar"
            page: editor
            disabled: editor.webFailed || !editor.webReady
            completeMode: true
            onCompleted: editor.unFocus()
        }
    }

    // The "@" and "#" menus at the body's caret; the editor keeps the keyboard and the menu its Up, Down, Enter
    // and Escape.
    Item {
        id: triggerMenu
        objectName: "circleRichTextTriggerMenu"
        z: 10
        property string trigger: "@"
        property var source: null
        property real editorWidth: -1
        readonly property Item menu: menuLoader.item

        function show(t, s, x, y, w) {
            const p = page.mapFromItem(null, x, y)
            triggerMenu.x = Math.min(p.x + 8, Math.max(0, page.width - 328))
            triggerMenu.y = Math.min(p.y + 4, Math.max(0, page.height - 240))
            triggerMenu.trigger = t
            triggerMenu.source = s
            triggerMenu.editorWidth = w
            menuLoader.active = true
        }
        function done() {
            menuLoader.active = false
            triggerMenu.source = null
            editor.menuClosed()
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
                communityId: editor.communityId
                channelId: editor.circleId
                editorWidth: triggerMenu.editorWidth
                menuWidth: 320
                onClosed: Qt.callLater(triggerMenu.done)
            }
        }
    }

    // The body's emoji action on the desktop: the emoji panel at the caret, the web view's clicks held while it
    // shows; a pick or any close answers the editor once.
    Item {
        id: emojiMenu
        objectName: "circleRichTextEmojiMenu"
        // The caret's line: the popover needs a laid-out target.
        width: 2
        height: 20
        property bool isOpen: false
        readonly property Item panel: emojiLoader.item ? emojiLoader.item.panel : null
        function open(wx, wy) {
            if (isOpen) return
            const p = page.mapFromItem(null, wx, wy)
            x = p.x
            y = p.y - height
            editor.holdPointerGate(true)
            isOpen = true
        }
        function close(name) {
            if (!isOpen) return
            isOpen = false
            editor.holdPointerGate(false)
            editor.emojiMenuClosed(name)
        }
        Component.onDestruction: close("")
        Loader {
            id: emojiLoader
            anchors.fill: parent
            active: emojiMenu.isOpen
            sourceComponent: Popover {
                position: 4
                offset: 8
                // Flips above the caret where the window leaves no room below.
                screenPadding: 8
                isOpen: emojiMenu.isOpen
                onOpenChanged: (v) => { if (!v) emojiMenu.close("") }
                popup: Component {
                    ReactionPanelWeb {
                        objectName: "circleRichTextEmojiPanel"
                        onSelected: (name) => emojiMenu.close(name)
                    }
                }
            }
        }
    }
}
