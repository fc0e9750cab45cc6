// A group chat's picture and name, saved together from the unsaved-changes bar, and the viewer's own automatic
// translation of the group, stored at once.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.PowerForm
import Korvella.Components
import Korvella.Chat.Components
import Korvella.Chat.GroupAdmin
import Korvella.WebPc.Components

Item {
    id: page
    objectName: "groupBasicWebPage"
    property var dialogModel: null
    readonly property string channelId: dialogModel ? dialogModel.channelId : ""
    readonly property alias settings: settings
    readonly property Flickable primaryScroll: frame

    GroupChatSettings {
        id: settings
        channelId: page.channelId
        onSaved: form.formState.save()
    }

    SettingsPageFrame {
        id: frame
        anchors.fill: parent
        visible: settings.present
        heading: Tr.wpsBasicSettings
        headingGap: 24

        Column {
            width: parent.width
            spacing: 12
            Item {
                objectName: "groupBasicAvatar"
                width: 92
                height: 92
                // Under the composed picture, which leaves gaps while members have no pictures of their own.
                Rectangle {
                    anchors.fill: parent
                    radius: 46
                    color: Theme.tokens.colors.fill04
                    border.width: 1
                    border.color: Theme.tokens.colors.schemesDividerLow
                }
                GroupChatIcon {
                    visible: settings.pickedFile === ""
                    icon: settings.groupIcon
                    avatarMembers: settings.avatarMembers
                    size: 92
                }
                AppImage {
                    objectName: "groupBasicPicked"
                    visible: settings.pickedFile !== ""
                    anchors.fill: parent
                    file: settings.pickedFile
                    radius: 46
                }
                TapHandler {
                    cursorShape: Qt.PointingHandCursor
                    onTapped: settings.pickAvatar()
                }
            }
            Text {
                text: Tr.wpsGroupAvatarHint
                font.family: Theme.controls.fontFamily
                font.pixelSize: 12
                color: Theme.tokens.colors.text03
            }
            AppOutlinedButton {
                objectName: "groupBasicChangeAvatar"
                size: ButtonStyle.ButtonSize.Small
                label: Tr.wpsChangeAvatar
                pressHandler: () => settings.pickAvatar()
            }
        }
        FormSection {
            width: parent.width
            title: Tr.groupSettingsNameTitle
            PowerForm {
                id: form
                width: parent.width
                initValue: ({ name: settings.groupName })
                InputField {
                    objectName: "groupBasicName"
                    width: parent.width
                    name: "name"
                    hintText: Tr.groupSettingsNameHint
                    validator: (v) => {
                        const e = settings.validateName(v === undefined || v === null ? "" : String(v))
                        return e.length > 0 ? e : null
                    }
                    onChanged: (text) => settings.name = text
                }
            }
        }
        FormSection {
            width: parent.width
            TranslationSwitchListItem {
                objectName: "groupBasicTranslate"
                width: parent.width
                channelId: page.channelId
            }
        }
        // Room for the bar over the end of the page.
        Item { width: 1; height: 64 }
    }

    BottomPanel {
        objectName: "groupBasicBottomPanel"
        leftInset: 32
        rightInset: 32
        hasChanges: settings.dirty
        cancelAction: function() {
            form.formState.reset()
            settings.reset()
        }
        // Save only while the form may be saved: an invalid name or a save on its way disables it.
        saveAction: settings.canSave ? function() { settings.save() } : null
    }
}
