// The upload and edit dialog of the emoji page: the preview (the square cropper for a still image, the image
// itself for a GIF or a stored sticker), the name, the group and "新建分组". Groups made here exist only in
// this dialog until a sticker is saved into one.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.L10n
import Korvella.ImageCropper
import Korvella.PowerForm
import Korvella.WebPc.Settings

Column {
    id: dialog
    objectName: "stickerUploadDialog"
    property QtObject model: null
    property string stickerId: ""
    property string filePath: ""
    property bool gif: false
    // Fixed when the dialog opens: groups made here do not change whether another may be made.
    readonly property var session: model ? model.openStickerDialog(stickerId) : ({})
    property string groupId: session.groupId || "0"
    property var newGroups: []
    readonly property var groupItems: (session.groups || []).concat(newGroups.map(g => ({ label: g.name, value: g.groupId })))
    readonly property string fileUrl: filePath === "" ? "" : (filePath.startsWith("/") ? "file://" + filePath : filePath)
    width: 812
    spacing: 24

    DesktopImageCropperViewController { id: cropController }

    Connections {
        target: dialog.model
        function onStickerSubmitted(ok) { if (ok) DialogHost.popRoute(dialog, true) }
    }

    function save() {
        dialog.model.submitSticker({ stickerId: dialog.stickerId, name: nameField.editor.text, groupId: dialog.groupId,
                                     filePath: dialog.filePath, newGroups: dialog.newGroups }, cropController)
    }
    function createGroup() {
        const result = DialogHost.showDialogRoute({
            cardWidth: DialogHost.dialogWidth("small"),
            padding: { left: 24, top: 24, right: 24, bottom: 24 },
            title: { title: Tr.csmCreateGroupTitle },
            childSource: Qt.resolvedUrl("StickerCreateGroupDialog.qml"),
            childProperties: { model: dialog.model }
        })
        result.finished.connect(function() {
            if (!result.hasValue || !result.value.groupId)
                return
            dialog.newGroups = dialog.newGroups.concat([{ groupId: result.value.groupId, name: result.value.name }])
            dialog.groupId = result.value.groupId
        })
    }

    Row {
        spacing: 24
        Rectangle {
            objectName: "stickerPreview"
            width: 400
            height: 400
            radius: 12
            color: Theme.tokens.colors.fill02
            clip: true
            Loader {
                anchors.fill: parent
                // A still picked image is cropped; a GIF and a stored sticker are shown as they are.
                active: dialog.filePath !== "" && !dialog.gif
                sourceComponent: DesktopImageCropperView {
                    sourcePath: dialog.filePath
                    controller: cropController
                }
            }
            Image {
                objectName: "stickerPreviewImage"
                visible: dialog.gif || dialog.filePath === ""
                anchors { fill: parent; topMargin: 32; bottomMargin: 32 }
                source: dialog.gif ? dialog.fileUrl : (dialog.session.image || "")
                fillMode: Image.PreserveAspectFit
                asynchronous: true
            }
        }
        Column {
            width: dialog.width - 424
            Text {
                text: Tr.swpStickerName
                font { family: Theme.controls.fontFamily; pixelSize: 14; weight: Font.DemiBold }
                color: Theme.tokens.colors.text01
            }
            Item { width: 1; height: 8 }
            PowerForm {
                width: parent.width
                implicitHeight: nameField.implicitHeight
                InputField {
                    id: nameField
                    objectName: "stickerNameField"
                    width: parent.width
                    name: "sticker_name"
                    hintText: Tr.swpEnterName
                    Component.onCompleted: editor.text = dialog.session.name || ""
                }
            }
            Item { width: 1; height: 32 }
            Item {
                width: parent.width
                height: 32
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: Tr.swpGroup
                    font { family: Theme.controls.fontFamily; pixelSize: 14; weight: Font.DemiBold }
                    color: Theme.tokens.colors.text01
                }
                AppTextButton {
                    objectName: "stickerNewGroup"
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                    label: Tr.swpNewGroup
                    enabled: dialog.session.canCreateGroup === true
                    pressHandler: () => dialog.createGroup()
                }
            }
            Item { width: 1; height: 8 }
            AppDropdownMenu {
                objectName: "stickerGroupPicker"
                width: parent.width
                items: dialog.groupItems
                initialSelection: dialog.groupId
                hintText: Tr.swpGroup
                menuMaxWidth: 394
                menuMaxHeight: 276
                onSelected: (value) => dialog.groupId = value
            }
        }
    }
    Row {
        anchors.right: parent.right
        spacing: 12
        AppOutlinedButton {
            objectName: "stickerUploadCancel"
            label: Tr.swpCancel
            pressHandler: () => DialogHost.popRoute(dialog, false)
        }
        AppFilledButton {
            objectName: "stickerUploadSave"
            label: Tr.swpSave
            loading: dialog.model !== null && dialog.model.busy
            pressHandler: () => dialog.save()
        }
    }
}
