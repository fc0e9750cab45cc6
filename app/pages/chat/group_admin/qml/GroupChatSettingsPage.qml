// A group chat's settings. The owner and the admins edit the picture and the name ("Save"), the invite mode and
// reach the management pages; every member can favourite, open the pins, translate and leave; the owner can
// disband and the others report.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.PowerForm
import Korvella.Components
import Korvella.Chat.Components
import Korvella.Chat.GroupAdmin

Rectangle {
    id: page
    objectName: "groupChatSettingsPage"
    property string channelId
    property bool inDialog: false
    readonly property alias settings: settings
    readonly property var colors: Theme.tokens.colors
    signal closeRequested()
    implicitWidth: 480
    implicitHeight: 620
    color: colors.background01

    function close() {
        if (inDialog) DialogHost.popRoute(page)
        else closeRequested()
    }

    GroupChatSettings {
        id: settings
        channelId: page.channelId
        onSaved: page.close()
    }

    Item {
        id: bar
        visible: settings.present
        width: parent.width
        height: 56
        Text {
            objectName: "groupSettingsTitle"
            anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
            text: Tr.groupSettingsTitle
            font.family: Theme.controls.fontFamily
            font.pixelSize: 18
            font.weight: 600
            color: page.colors.text01
        }
        AppTextButton {
            objectName: "groupSettingsSave"
            visible: settings.editable
            enabled: settings.canSave
            anchors { right: parent.right; rightMargin: page.inDialog ? 48 : 16; verticalCenter: parent.verticalCenter }
            label: Tr.groupSettingsSave
            pressHandler: () => settings.save()
        }
    }

    Flickable {
        id: scroll
        objectName: "groupSettingsScroll"
        visible: settings.present
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom }
        contentHeight: body.implicitHeight + 16
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        Column {
            id: body
            x: 16
            width: scroll.width - 32
            spacing: 0

            // The picture: editable for the people who run the group.
            Item {
                width: parent.width
                height: 84
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.bottom: parent.bottom
                    spacing: 0
                    Item { width: settings.editable ? 32 : 0; height: 1 }
                    Item {
                        objectName: "groupSettingsPicture"
                        width: 80; height: 80
                        GroupChatIcon {
                            visible: settings.pickedFile === ""
                            icon: settings.groupIcon
                            avatarMembers: settings.avatarMembers
                            size: 80
                        }
                        AppImage {
                            objectName: "groupSettingsPicked"
                            visible: settings.pickedFile !== ""
                            anchors.fill: parent
                            file: settings.pickedFile
                            radius: 40
                        }
                        TapHandler {
                            enabled: settings.editable
                            cursorShape: Qt.PointingHandCursor
                            onTapped: settings.pickAvatar()
                        }
                    }
                    Item { width: settings.editable ? 8 : 0; height: 1 }
                    AppIconButton3 {
                        objectName: "groupSettingsEditPicture"
                        visible: settings.editable
                        size: ButtonStyle.ButtonSize.Mini
                        variant: ButtonStyle.IconButtonVariant.Secondary
                        glyph: 0xF177
                        pressHandler: () => settings.pickAvatar()
                    }
                }
            }
            Item { width: 1; height: 16 }

            FormSection {
                objectName: "groupSettingsNameSection"
                visible: settings.editable
                width: parent.width
                title: Tr.groupSettingsNameTitle
                PowerForm {
                    width: parent.width
                    initValue: ({ name: settings.name })
                    InputField {
                        objectName: "groupSettingsName"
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
            Text {
                objectName: "groupSettingsNameText"
                visible: !settings.editable
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: settings.groupName
                elide: Text.ElideRight
                maximumLineCount: 1
                font.family: Theme.controls.fontFamily
                font.pixelSize: 24
                font.weight: 600
                color: page.colors.text02
            }
            Item { width: 1; height: 12 }

            FormSection {
                width: parent.width
                GroupSettingsRow {
                    objectName: "groupSettingsFavorite"
                    title: settings.favorited ? Tr.groupSettingsUnfavorite : Tr.groupSettingsFavorite
                    chevron: false
                    onTapped: settings.toggleFavorite()
                }
                GroupSettingsRow {
                    objectName: "groupSettingsInvites"
                    visible: settings.manage
                    title: Tr.groupSettingsInviteManagement
                    onTapped: settings.openInviteManagement()
                }
                GroupSettingsRow {
                    objectName: "groupSettingsPins"
                    title: Tr.groupSettingsPinned
                    onTapped: settings.openPins()
                }
                GroupSettingsRow {
                    objectName: "groupSettingsAdmins"
                    visible: settings.manage
                    title: Tr.groupSettingsAdmins
                    onTapped: settings.openAdmins()
                }
                GroupSettingsRow {
                    objectName: "groupSettingsInviteMode"
                    visible: settings.manage
                    title: Tr.groupSettingsInviteMode
                    value: settings.inviteModeText
                    onTapped: settings.chooseInviteMode()
                }
                GroupSettingsRow {
                    objectName: "groupSettingsApply"
                    visible: settings.manage
                    title: Tr.groupInfoApplyEntry
                    badge: settings.applyBadge
                    onTapped: settings.openApplications()
                }
            }
            Item { width: 1; height: 12 }
            FormSection {
                width: parent.width
                TranslationSwitchListItem { width: parent.width; channelId: page.channelId }
            }
            Item { width: 1; height: 12 }
            FormSection {
                width: parent.width
                GroupSettingsRow {
                    objectName: settings.showDisband ? "groupSettingsDisband" : "groupSettingsReport"
                    title: settings.showDisband ? Tr.groupSettingsDisband : Tr.groupSettingsReport
                    danger: true
                    onTapped: settings.showDisband ? settings.quitOrDisband(true) : settings.report()
                }
            }
            Item { width: 1; height: settings.showExit ? 12 : 0 }
            FormSection {
                visible: settings.showExit
                width: parent.width
                tips: settings.showExitTip ? Tr.groupSettingsExitTip : ""
                GroupSettingsRow {
                    objectName: "groupSettingsExit"
                    title: Tr.groupSettingsExit
                    danger: true
                    onTapped: settings.quitOrDisband(false)
                }
            }
        }
    }
}
