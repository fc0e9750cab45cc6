// The phone browser's link settings: a sheet whose title bar carries Save, over the channel and two radio
// groups. A successful save closes the sheet with the body that was sent.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.PowerForm
import Korvella.Components
import Korvella.Chat.GroupChat

Item {
    id: sheet
    objectName: "linkSettingsSheet"
    property string channelId
    readonly property var colors: Theme.tokens.colors
    readonly property alias settings: settings
    implicitHeight: bar.height + body.contentHeight
    height: Math.min(implicitHeight, parent ? parent.height : implicitHeight)

    InviteLinkSettings {
        id: settings
        channelId: sheet.channelId
        onSaved: DialogHost.popRoute(sheet, { max_age: settings.maxAge, max_uses: settings.maxUses })
    }

    function choices(options) { return options.map(o => ({ title: o.label, value: o.value })) }

    BottomSheetAppBar {
        id: bar
        width: parent.width
        title: Tr.linkSettingsTitle
        trailing: Component {
            Text {
                objectName: "linkSettingsSheetSave"
                readonly property bool live: settings.changed && !settings.saving
                text: Tr.save
                textFormat: Text.PlainText
                font.pixelSize: 16
                color: live ? sheet.colors.primary03 : sheet.colors.primary04
                MouseArea {
                    anchors.fill: parent
                    onClicked: if (parent.live) settings.save()
                }
            }
        }
    }

    Flickable {
        id: body
        anchors { top: bar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        contentHeight: content.implicitHeight + 16
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: content
            x: 16
            width: body.width - 32
            spacing: 12
            Text {
                text: Tr.linkSettingsInviteChannel
                font.family: Theme.controls.fontFamily
                font.pixelSize: 14
                font.weight: Font.DemiBold
                color: sheet.colors.text01
            }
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
                    color: sheet.colors.text01
                }
            }
            PowerForm {
                id: form
                width: parent.width
                validateMode: ValidateMode.manual
                initValue: ({ max_age: settings.maxAge, max_uses: settings.maxUses })
                onChanged: (name, value) => {
                    if (name === "max_age") settings.maxAge = value
                    else settings.maxUses = value
                }
                Column {
                    width: form.width
                    spacing: 12
                    RadioGroupField {
                        objectName: "linkSettingsAgeField"
                        width: parent.width
                        name: "max_age"
                        title: Tr.linkSettingsExpireAfter
                        items: sheet.choices(settings.ageOptions)
                    }
                    RadioGroupField {
                        objectName: "linkSettingsUsesField"
                        width: parent.width
                        name: "max_uses"
                        title: Tr.linkSettingsMaxUses
                        items: sheet.choices(settings.useOptions)
                    }
                }
            }
        }
    }
}
