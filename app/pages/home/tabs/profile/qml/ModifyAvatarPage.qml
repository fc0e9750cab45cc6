// "Avatar": a large preview (the NFT's picture while one is used), "Change Avatar" to pick and crop a square
// picture, "NFT Avatar" with "Remove", and "Save" once something changed. Back asks first when changes would
// be lost; a save closes the page.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.L10n
import Korvella.Home.Profile

Rectangle {
    id: page
    objectName: "modifyAvatarPage"
    color: Theme.tokens.colors.background01
    property alias form: avatarForm

    ModifyAvatarForm {
        id: avatarForm
        onSaved: DialogHost.popRoute(page, true)
    }

    Item {
        id: bar
        width: parent.width
        height: 44
        ConditionalBackButton {
            objectName: "modifyAvatarBack"
            anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
            formState: avatarForm
        }
        Text {
            anchors.centerIn: parent
            text: Tr.avatarTitle
            font { family: Theme.controls.fontFamily; pixelSize: 17; weight: Font.DemiBold }
            color: Theme.tokens.colors.text01
        }
        AppTextButton {
            objectName: "modifyAvatarSave"
            anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
            label: Tr.avatarSave
            enabled: avatarForm.dirty && !avatarForm.saving
            pressHandler: function() { avatarForm.save() }
        }
    }

    Item {
        id: stage
        anchors { top: bar.bottom; left: parent.left; right: parent.right; bottom: panel.top; bottomMargin: 16 }
        Item {
            id: preview
            objectName: "modifyAvatarPreview"
            readonly property real side: avatarForm.previewSide(stage.width, stage.height)
            anchors.centerIn: parent
            width: side
            height: side
            Rectangle {
                anchors.fill: parent
                color: Theme.tokens.colors.fill01
            }
            AppImage {
                objectName: "modifyAvatarPreviewImage"
                anchors.fill: parent
                fit: AppImage.Cover
                origin: true
                placeholderColor: Theme.tokens.colors.fill01
                readonly property bool local: avatarForm.avatarPicked && !avatarForm.previewIsNft
                url: local || avatarForm.preview.length === 0 ? ""
                     : Identity.avatarAddress(avatarForm.preview, avatarForm.previewIsNft)
                file: local ? avatarForm.preview : ""
            }
            Image {
                objectName: "modifyAvatarNftTag"
                visible: avatarForm.previewIsNft
                anchors { top: parent.top; right: parent.right; topMargin: 12; rightMargin: 12 }
                width: 24; height: 24
                source: Identity.designAsset("NFT-Tag.svg")
            }
        }
    }

    Rectangle {
        id: panel
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 16 }
        height: rows.implicitHeight
        radius: 12
        color: Theme.tokens.colors.background02
        Column {
            id: rows
            width: parent.width
            Item {
                objectName: "modifyAvatarChange"
                width: parent.width
                height: 56
                Text {
                    anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
                    text: Tr.avatarChange
                    font { family: Theme.controls.fontFamily; pixelSize: 16 }
                    color: Theme.tokens.colors.text01
                }
                Row {
                    anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                    spacing: 8
                    AppImage {
                        objectName: "modifyAvatarThumb"
                        anchors.verticalCenter: parent.verticalCenter
                        width: 28
                        height: 28
                        radius: 14
                        fit: AppImage.Cover
                        placeholderColor: Theme.tokens.colors.fill01
                        url: avatarForm.avatarPicked || avatarForm.avatar.length === 0 ? ""
                             : Identity.avatarAddress(avatarForm.avatar, false)
                        file: avatarForm.avatarPicked ? avatarForm.avatar : ""
                    }
                    KvlIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        codePoint: 0xF1DC
                        size: 14
                        color: Theme.tokens.colors.icon03
                    }
                }
                TapHandler { onTapped: avatarForm.pickAvatar() }
            }
            Rectangle {
                visible: avatarForm.nftRow
                x: 16
                width: parent.width - 32
                height: 1
                color: Theme.tokens.colors.border01
            }
            Item {
                objectName: "modifyAvatarNftRow"
                visible: avatarForm.nftRow
                width: parent.width
                height: visible ? 56 : 0
                Text {
                    anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
                    text: Tr.avatarNftRow
                    font { family: Theme.controls.fontFamily; pixelSize: 16 }
                    color: Theme.tokens.colors.text01
                }
                AppFilledButton {
                    objectName: "modifyAvatarRemoveNft"
                    anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                    variant: ButtonStyle.FilledVariant.Dangerous
                    size: ButtonStyle.ButtonSize.Medium
                    label: Tr.avatarRemove
                    pressHandler: function() {
                        DialogHost.showConfirmationRoute({
                            title: Tr.avatarRemove,
                            subtitle: Tr.avatarRemoveSubtitle,
                            showCancel: true,
                            dangerous: false,
                            barrierDismissible: true,
                            onOk: function() { avatarForm.clearNft() }
                        })
                    }
                }
            }
        }
    }
}
