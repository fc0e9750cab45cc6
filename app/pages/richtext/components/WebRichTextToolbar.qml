// The row under the composer's editor page: the insert buttons at the trailing end, then "Send", or, while a sent
// message is edited, cancel and confirm. The page draws its own format controls on the desktop. On mobile layouts the
// area under the row stands where the software keyboard would be and holds the emoji keyboard, the media picker,
// the format panel or the "more" grid; a second tap on a panel's button gives the keyboard back.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.L10n
import Korvella.Im.Input
import Korvella.Pages.RichText

Item {
    id: bar
    objectName: "webRichTextToolbar"
    property alias page: toolbarState.page
    property alias disabled: toolbarState.disabled
    readonly property alias state: toolbarState
    readonly property string communityId: page ? page.communityId : ""
    signal closeRequested()
    // The circle post editor's row ends in "Complete" on phone layouts instead of "Send".
    property bool completeMode: false
    readonly property bool completeShown: completeMode && !toolbarState.desktop
    signal completed()
    signal triggerMenuRequested(string trigger, var source, real x, real y, real editorWidth)

    implicitHeight: 48 + panelArea.height

    // Whether the named control is shown and whether it reacts, from the toolbar's rules.
    function shown(name) {
        for (const c of toolbarState.controls) if (c.name === name) return true
        return false
    }
    function on(name) {
        for (const c of toolbarState.controls) if (c.name === name) return c.enabled
        return false
    }

    WebRichTextToolbarState {
        id: toolbarState
        keyboardVisible: Qt.inputMethod.visible
        keyboardInset: Qt.inputMethod.visible ? Qt.inputMethod.keyboardRectangle.height : 0
        onCloseRequested: bar.closeRequested()
        onTriggerMenuRequested: (trigger, source, x, y, w) => bar.triggerMenuRequested(trigger, source, x, y, w)
        onSheetRequested: (trigger) => {
            bar.sheetPicks = []
            if (trigger === "#") {
                if (!bar.channelSheet) bar.channelSheet = channelSheetForm.createObject(bar)
                bar.channelSheet.open()
            } else {
                if (!bar.memberSheet) bar.memberSheet = memberSheetForm.createObject(bar)
                bar.memberSheet.open()
            }
        }
    }

    // The phone layout's pickers, made on first use and kept: what "Done" hands over goes to the editor when the
    // sheet has closed; any other way out inserts nothing.
    property var memberSheet: null
    property var channelSheet: null
    property var sheetPicks: []
    Component {
        id: memberSheetForm
        AtListSheet {
            parent: bar.Window.contentItem
            channelId: bar.page ? bar.page.channelId : ""
            onPicked: (mentions) => bar.sheetPicks = mentions
            onClosed: toolbarState.sheetClosed(bar.sheetPicks)
        }
    }
    Component {
        id: channelSheetForm
        MentionChannelListSheet {
            parent: bar.Window.contentItem
            channelId: bar.page ? bar.page.channelId : ""
            communityId: bar.communityId
            onPicked: (mentions) => bar.sheetPicks = mentions
            onClosed: toolbarState.sheetClosed(bar.sheetPicks)
        }
    }

    readonly property string current: toolbarState.currentItem

    // Mobile layouts: the keyboard's place under the row. It takes every tap, so none reaches what lies behind.
    Item {
        id: panelArea
        objectName: "richTextPanelArea"
        anchors { left: parent.left; right: parent.right; top: parent.top; topMargin: 48 }
        height: toolbarState.panelAreaShown ? toolbarState.panelHeight : 0
        visible: height > 0
        clip: true
        MouseArea { anchors.fill: parent }
        Rectangle { width: parent.width; height: 1; color: Theme.tokens.colors.line03 }

        Loader {
            anchors.fill: parent
            active: bar.current === "emoji"
            sourceComponent: EmojiKeyboard {
                objectName: "richTextEmojiPanel"
                bottomMargin: 16
                onTapped: (name) => toolbarState.insertEmoji(name)
            }
        }
        // The media picker is made on first use and kept with its choice; "OK" puts the chosen pictures in.
        Loader {
            anchors.fill: parent
            active: bar.current === "image" || item !== null
            visible: bar.current === "image"
            sourceComponent: Item {
                objectName: "richTextAssetPicker"
                readonly property alias widget: pickerWidget
                // The image editor's page opens beneath the composer: out of its way until it is done.
                opacity: pickerWidget.picker.editing ? 0 : 1
                enabled: !pickerWidget.picker.editing
                AssetPickerWidget {
                    id: pickerWidget
                    anchors.fill: parent
                    channelId: bar.page ? bar.page.channelId : ""
                    onConfirm: function(paths, original) {
                        toolbarState.insertPicked(paths, original)
                        pickerWidget.picker.clearSelection()
                    }
                }
            }
        }
        MobileFormatPanel {
            objectName: "richTextFormatPanel"
            visible: bar.current === "fontStyle"
            page: bar.page
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 8 }
            onFocusClaimRequested: toolbarState.claimWebContentFocus()
        }
        MoreTabGridView {
            objectName: "richTextMorePanel"
            visible: bar.current === "more"
            anchors { left: parent.left; right: parent.right; top: parent.top }
            items: {
                const out = []
                if (bar.communityId !== "")
                    out.push({ label: Tr.richTextChannel, glyph: 0xF1C5, onTap: function() { toolbarState.channel() } })
                out.push({ label: Tr.richTextDivider, glyph: 0xF1F9, onTap: function() { toolbarState.divider() } })
                out.push({ label: Tr.richTextLinks, glyph: 0xF167, onTap: function() { toolbarState.link() } })
                return out
            }
        }
    }

    Row {
        anchors.right: parent.right
        anchors.rightMargin: 12
        y: (48 - height) / 2
        spacing: 12

        // One emoji button per layout, each named as the row's emoji button while it is the one shown.
        InputEmojiButton {
            objectName: toolbarState.desktop ? "richTextEmoji" : ""
            anchors.verticalCenter: parent.verticalCenter
            visible: toolbarState.desktop
            enabled: bar.on("emoji")
            opacity: enabled ? 1 : 0.4
            communityId: bar.communityId
            position: 2
            onPicked: (name) => toolbarState.insertEmoji(name)
        }
        PanelButton {
            objectName: toolbarState.desktop ? "" : "richTextEmoji"
            visible: !toolbarState.desktop
            panel: "emoji"
            glyph: 0xF233
            label: Tr.richTextEmoji
        }
        DesktopInputToolButton {
            objectName: "richTextMention"
            anchors.verticalCenter: parent.verticalCenter
            enabled: bar.on("mention")
            opacity: enabled ? 1 : 0.4
            glyph: 0xF246
            label: Tr.richTextMention
            showLabel: false
            action: function() { toolbarState.mention() }
        }
        DesktopInputToolButton {
            objectName: "richTextChannel"
            anchors.verticalCenter: parent.verticalCenter
            visible: bar.shown("channel")
            enabled: bar.on("channel")
            opacity: enabled ? 1 : 0.4
            glyph: 0xF1CA
            label: Tr.richTextChannel
            showLabel: false
            action: function() { toolbarState.channel() }
        }
        DesktopInputToolButton {
            objectName: "richTextImage"
            anchors.verticalCenter: parent.verticalCenter
            enabled: bar.on("image")
            opacity: enabled ? 1 : 0.4
            glyph: 0xF1E2
            label: Tr.richTextImage
            showLabel: false
            action: function() { toolbarState.image() }
        }
        PanelButton {
            objectName: "richTextFormat"
            panel: "fontStyle"
            glyph: 0xF177
            label: Tr.richTextFormat
        }
        DesktopInputToolButton {
            objectName: "richTextOutdent"
            anchors.verticalCenter: parent.verticalCenter
            visible: bar.shown("outdent")
            enabled: bar.on("outdent")
            opacity: enabled ? 1 : 0.4
            glyph: 0xF104
            label: Tr.richTextOutdent
            showLabel: false
            action: function() { toolbarState.indent(false) }
        }
        DesktopInputToolButton {
            objectName: "richTextIndent"
            anchors.verticalCenter: parent.verticalCenter
            visible: bar.shown("indent")
            enabled: bar.on("indent")
            opacity: enabled ? 1 : 0.4
            glyph: 0xF159
            label: Tr.richTextIndent
            showLabel: false
            action: function() { toolbarState.indent(true) }
        }
        PanelButton {
            objectName: "richTextMore"
            panel: "more"
            glyph: 0xF182
            label: ""
        }
        AppFilledButton {
            objectName: "richTextComplete"
            anchors.verticalCenter: parent.verticalCenter
            visible: bar.completeShown && bar.shown("send")
            size: ButtonStyle.ButtonSize.Small
            label: Tr.richTextComplete
            pressHandler: function() { toolbarState.unFocus(); bar.completed() }
        }
        AppFilledButton {
            objectName: "richTextSend"
            anchors.verticalCenter: parent.verticalCenter
            visible: bar.shown("send") && !bar.completeShown
            size: ButtonStyle.ButtonSize.Small
            glyph: 0xF1C0
            label: Tr.richTextSend
            pressHandler: bar.on("send") ? function() { toolbarState.send() } : null
        }
        AppOutlinedButton {
            objectName: "richTextEditCancel"
            anchors.verticalCenter: parent.verticalCenter
            visible: bar.shown("cancel")
            size: ButtonStyle.ButtonSize.Small
            glyph: 0xF290
            pressHandler: function() { toolbarState.cancelEdit() }
        }
        AppFilledButton {
            objectName: "richTextEditConfirm"
            anchors.verticalCenter: parent.verticalCenter
            visible: bar.shown("confirm")
            size: ButtonStyle.ButtonSize.Small
            glyph: 0xF21F
            pressHandler: bar.on("confirm") ? function() { toolbarState.send() } : null
        }
    }

    // A button of the mobile row that puts its panel in the keyboard's place, lit while the panel is shown.
    component PanelButton: DesktopInputToolButton {
        property string panel
        anchors.verticalCenter: parent.verticalCenter
        visible: bar.shown(panel === "fontStyle" ? "format" : panel)
        enabled: bar.on(panel === "fontStyle" ? "format" : panel)
        opacity: enabled ? 1 : 0.4
        showLabel: false
        action: function() { toolbarState.togglePanel(panel) }
        Rectangle {
            objectName: "panelButtonLit"
            z: -1
            anchors { fill: parent; margins: -2 }
            radius: 6
            color: Theme.tokens.colors.fill02
            visible: bar.current === parent.panel
        }
    }
}
