// One direct conversation's settings: favourite, pins, mute, the burn timer or hiding, voice forwarding,
// translation and deletion. The rows follow the conversation's record as it changes.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Chat.Components
import Korvella.Chat.GroupAdmin
import Korvella.Im.Input
import Korvella.DirectMessagePage

Rectangle {
    id: page
    objectName: "directSettingsPage"
    property string channelId
    readonly property alias settings: settings
    readonly property alias burn: burn
    readonly property var colors: Theme.tokens.colors
    color: colors.background01

    DmConversationSettings {
        id: settings
        channelId: page.channelId
        follow: true
    }
    Component.onCompleted: {
        if (page.channelId !== "") return
        for (let p = page.parent; p; p = p.parent)
            if (p.objectName && p.objectName.indexOf("page_") === 0) { settings.pageKey = p.pageKey; return }
    }
    // The burn timer's sheet, without its composer button.
    InputSelfDestructDurationButton { id: burn; channelId: settings.channelId; visible: false }

    SubtitleAppBar {
        id: bar
        width: parent.width
        title: Tr.dmSettingsTitle
        backgroundColor: "transparent"
        // Opened through its route: back to the page below.
        leading: settings.pageKey === "" ? null : back
    }
    Component {
        id: back
        AppIconButton {
            objectName: "settingsBack"
            glyph: 0xF104
            tapHandler: function() { DialogHost.popRoutes(1) }
        }
    }

    Flickable {
        id: scroll
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom }
        contentHeight: body.implicitHeight + 16
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        Column {
            id: body
            y: 8
            // A readable column on a wide window.
            width: Math.min(scroll.width - 32, 640)
            x: (scroll.width - width) / 2
            spacing: 12
            FormSection {
                width: parent.width
                GroupSettingsRow {
                    objectName: "settingsFavorite"
                    visible: settings.showFavorite
                    title: settings.favorited ? Tr.dmSettingsUnfavorite : Tr.dmSettingsTopDialogue
                    chevron: false
                    onTapped: settings.toggleFavorite()
                }
                GroupSettingsRow {
                    objectName: "settingsPinned"
                    visible: settings.showPinned
                    title: Tr.dmSettingsPinned
                    onTapped: settings.openPins()
                }
                GroupSettingsRow {
                    objectName: "settingsSilent"
                    title: Tr.dmSettingsSilent
                    onTapped: settings.toggleMute()
                    KvlIcon {
                        objectName: "settingsSilentIcon"
                        anchors { right: parent.right; rightMargin: 36; verticalCenter: parent.verticalCenter }
                        codePoint: settings.muted ? 0xF161 : 0xF11E
                        size: 16
                        color: page.colors.icon03
                    }
                }
                GroupSettingsRow {
                    objectName: "settingsBurn"
                    visible: settings.showBurnDuration
                    title: Tr.dmSettingsBurn
                    onTapped: burn.showSheet()
                }
                GroupSettingsRow {
                    objectName: "settingsInvisible"
                    visible: settings.showInvisible
                    title: Tr.dmSettingsInvisible
                    chevron: false
                    onTapped: settings.hide()
                }
            }
            FormSection {
                visible: settings.showVoiceForwarding
                width: parent.width
                SwitchListItem {
                    objectName: "settingsVoiceForwarding"
                    width: parent.width
                    title: Tr.dmSettingsVoiceForwarding
                    value: settings.voiceForwarding
                    changeHandler: function(on) { settings.setVoiceForwarding(on) }
                }
            }
            FormSection {
                width: parent.width
                TranslationSwitchListItem { objectName: "settingsTranslation"; width: parent.width; channelId: settings.channelId }
            }
            FormSection {
                width: parent.width
                GroupSettingsRow {
                    objectName: "settingsDelete"
                    title: Tr.dmSettingsDelete
                    danger: true
                    onTapped: settings.deleteConversation()
                }
            }
        }
    }
}
