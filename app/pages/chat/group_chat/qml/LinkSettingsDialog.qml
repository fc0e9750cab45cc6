// The desktop link settings: which channel the link is for, how long it stays valid and how often it can be
// used. Save makes the new link and closes the dialog.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Chat.GroupChat

Item {
    id: page
    objectName: "linkSettingsDialog"
    property string channelId
    readonly property var colors: Theme.tokens.colors
    readonly property alias settings: settings
    implicitWidth: 576
    implicitHeight: content.implicitHeight
    width: implicitWidth
    height: implicitHeight

    InviteLinkSettings {
        id: settings
        channelId: page.channelId
        onSaved: DialogHost.popRoute(page)
    }

    component SectionTitle: Text {
        font.family: Theme.controls.fontFamily
        font.pixelSize: 14
        font.weight: Font.DemiBold
        color: page.colors.text01
    }

    Column {
        id: content
        width: parent.width
        spacing: 12

        Text {
            text: Tr.linkSettingsTitle
            font.family: Theme.controls.fontFamily
            font.pixelSize: 20
            font.weight: Font.DemiBold
            color: page.colors.text01
        }
        SectionTitle { text: Tr.linkSettingsInviteChannel }
        Row {
            spacing: 8
            width: parent.width
            Avatar {
                anchors.verticalCenter: parent.verticalCenter
                url: settings.channelIcon
                size: 20
                radius: 10
            }
            Text {
                objectName: "linkSettingsChannelName"
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 28
                text: settings.channelName
                elide: Text.ElideRight
                maximumLineCount: 1
                font.family: Theme.controls.fontFamily
                font.pixelSize: 14
                color: page.colors.text01
            }
        }
        SectionTitle { text: Tr.linkSettingsExpireAfter }
        AppDropdownMenu {
            objectName: "linkSettingsMaxAge"
            width: parent.width
            items: settings.ageOptions
            initialSelection: settings.shownOption(settings.ageOptions, settings.maxAge)
            onSelected: v => settings.maxAge = v
        }
        SectionTitle { text: Tr.linkSettingsMaxUses }
        AppDropdownMenu {
            objectName: "linkSettingsMaxUses"
            width: parent.width
            items: settings.useOptions
            initialSelection: settings.shownOption(settings.useOptions, settings.maxUses)
            onSelected: v => settings.maxUses = v
        }
        Item { width: 1; height: 12 }
        AppFilledButton {
            objectName: "linkSettingsSave"
            width: parent.width
            height: 40
            label: Tr.save
            enabled: settings.changed
            loading: settings.saving
            pressHandler: () => settings.save()
        }
    }
}
