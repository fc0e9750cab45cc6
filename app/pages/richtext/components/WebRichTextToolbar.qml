// The row under the composer's editor page: the insert buttons at the trailing end, then "Send", or, while a sent
// message is edited, cancel and confirm. The page draws its own format controls on the desktop.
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

    implicitHeight: 48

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
        desktop: !FormRules.mobileBrowser
        onCloseRequested: bar.closeRequested()
        onTriggerMenuRequested: (trigger, source, x, y, w) => bar.triggerMenuRequested(trigger, source, x, y, w)
        onAssetPickerRequested: {
            if (!bar.assetPicker) bar.assetPicker = assetPickerForm.createObject(bar.Window.contentItem)
            bar.assetPicker.visible = true
        }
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

    // The phone layout's media picker over the library, made on first use and kept with its choice; a tap above it
    // closes it, "OK" puts the chosen pictures in at the caret.
    property var assetPicker: null
    Component {
        id: assetPickerForm
        Item {
            objectName: "richTextAssetPicker"
            anchors.fill: parent
            readonly property alias widget: pickerWidget
            // The image editor's page opens beneath the picker: out of its way until it is done.
            opacity: pickerWidget.picker.editing ? 0 : 1
            enabled: !pickerWidget.picker.editing
            MouseArea {
                anchors.fill: parent
                onClicked: parent.visible = false
                Rectangle { anchors.fill: parent; color: "#000000"; opacity: 0.4 }
            }
            AssetPickerWidget {
                id: pickerWidget
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                height: implicitHeight
                channelId: bar.page ? bar.page.channelId : ""
                onConfirm: function(paths, original) {
                    pickerWidget.parent.visible = false
                    toolbarState.insertPicked(paths, original)
                    pickerWidget.picker.clearSelection()
                }
            }
        }
    }
    Component.onDestruction: if (assetPicker) assetPicker.destroy()

    // The phone browser's format panel, over the row while its button is on.
    property bool formatPanelOpen: false
    MobileFormatPanel {
        objectName: "richTextFormatPanel"
        visible: bar.formatPanelOpen && bar.shown("format")
        page: bar.page
        anchors { left: parent.left; right: parent.right; bottom: parent.top; margins: 8 }
        onFocusClaimRequested: if (bar.page && bar.page.view) bar.page.view.forceActiveFocus()
    }

    // The phone browser's "more" actions: the channel form (with a community), a divider, the link form.
    property bool morePanelOpen: false
    Rectangle {
        objectName: "richTextMorePanel"
        visible: bar.morePanelOpen && bar.shown("more")
        anchors { right: parent.right; bottom: parent.top; margins: 8 }
        width: moreRow.implicitWidth + 24
        height: moreRow.implicitHeight + 24
        radius: 12
        color: Theme.tokens.colors.schemesSurfaceContainerLowest
        border.width: 1
        border.color: Theme.tokens.colors.line03
        Row {
            id: moreRow
            anchors.centerIn: parent
            spacing: 8
            AppOutlinedButton {
                objectName: "richTextMoreChannel"
                visible: bar.communityId !== ""
                size: ButtonStyle.ButtonSize.Small
                label: Tr.richTextChannel
                pressHandler: function() { bar.morePanelOpen = false; toolbarState.channel() }
            }
            AppOutlinedButton {
                objectName: "richTextMoreDivider"
                size: ButtonStyle.ButtonSize.Small
                label: Tr.richTextDivider
                pressHandler: function() { bar.morePanelOpen = false; toolbarState.divider() }
            }
            AppOutlinedButton {
                objectName: "richTextMoreLinks"
                size: ButtonStyle.ButtonSize.Small
                label: Tr.richTextLinks
                pressHandler: function() { bar.morePanelOpen = false; toolbarState.link() }
            }
        }
    }

    Row {
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12

        InputEmojiButton {
            objectName: "richTextEmoji"
            anchors.verticalCenter: parent.verticalCenter
            enabled: bar.on("emoji")
            opacity: enabled ? 1 : 0.4
            communityId: bar.communityId
            position: 2
            onPicked: (name) => toolbarState.insertEmoji(name)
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
        DesktopInputToolButton {
            objectName: "richTextFormat"
            anchors.verticalCenter: parent.verticalCenter
            visible: bar.shown("format")
            enabled: bar.on("format")
            opacity: enabled ? 1 : 0.4
            glyph: 0xF177
            label: Tr.richTextFormat
            showLabel: false
            action: function() { bar.morePanelOpen = false; bar.formatPanelOpen = !bar.formatPanelOpen }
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
        DesktopInputToolButton {
            objectName: "richTextMore"
            anchors.verticalCenter: parent.verticalCenter
            visible: bar.shown("more")
            enabled: bar.on("more")
            opacity: enabled ? 1 : 0.4
            glyph: 0xF182
            label: ""
            showLabel: false
            action: function() { bar.formatPanelOpen = false; bar.morePanelOpen = !bar.morePanelOpen }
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
}
