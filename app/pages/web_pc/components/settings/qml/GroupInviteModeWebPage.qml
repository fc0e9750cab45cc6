// Who may invite members into a group chat. A choice is sent at once; the radio shows the stored mode, so it
// moves when the service took the change and stays put after a refusal. One change at a time.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Chat.GroupAdmin
import Korvella.WebPc.Settings

SettingsPageFrame {
    id: page
    objectName: "groupInviteModeWebPage"
    property var dialogModel: null
    readonly property alias settings: settings
    heading: Tr.wpsInactiveSettings
    headingGap: 24

    GroupChatSettings {
        id: settings
        channelId: page.dialogModel ? page.dialogModel.channelId : ""
    }

    Text {
        visible: settings.present
        text: Tr.groupSettingsWhoCanInvite
        font.family: Theme.controls.fontFamily
        font.pixelSize: 14
        font.weight: Font.DemiBold
        color: Theme.tokens.colors.text02
    }
    Rectangle {
        visible: settings.present
        width: parent.width
        height: modes.implicitHeight
        radius: 12
        color: "transparent"
        border.width: 1
        border.color: Theme.tokens.colors.schemesDividerLow
        clip: true
        RadioGroup {
            id: modes
            objectName: "groupInviteModes"
            width: parent.width
            enabled: !settings.inviteBusy
            groupValue: settings.inviteMode
            changeHandler: function(mode) { settings.updateInviteMode(mode) }
            Column {
                Repeater {
                    model: [
                        { label: Tr.groupInviteModeAll, value: 0 },
                        { label: Tr.groupInviteModeOwnerConfirm, value: 2 },
                        { label: Tr.groupInviteModeOnlyOwner, value: 1 }
                    ]
                    Column {
                        required property var modelData
                        required property int index
                        width: modes.width
                        Rectangle {
                            visible: index > 0
                            x: 16
                            width: parent.width - 32
                            height: 0.5
                            color: Theme.tokens.colors.schemesDividerLow
                        }
                        RadioListItem {
                            objectName: "groupInviteMode_" + modelData.value
                            width: parent.width
                            title: modelData.label
                            value: modelData.value
                        }
                    }
                }
            }
        }
    }
}
