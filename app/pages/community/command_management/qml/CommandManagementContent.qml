// The quick commands set on a channel, each removable, under a header whose button adds more.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.CommandManagement

Item {
    id: root
    property string communityId: ""
    property string channelId: ""
    readonly property alias commands: model
    readonly property bool mobile: DialogHost.mobileBrowser

    CommandManagementModel { id: model }
    Component.onCompleted: {
        if (communityId.length > 0 && channelId.length > 0) model.open(communityId, channelId)
        else model.openLocation("")
    }

    // A phone's browser adds from a bottom sheet, the desktop from a dialog.
    function openAdd() {
        if (root.mobile) return DialogHost.showSheet({ child: addSheet, backgroundColor: Theme.tokens.colors.background02,
                                                       sheetOptions: { useMinHeight: false } })
        return DialogHost.showDialogRoute({
            cardWidth: 560, maxHeight: 640,
            padding: { left: 24, top: 24, right: 24, bottom: 24 },
            title: { title: Tr.qcAddTitle },
            childSource: Qt.resolvedUrl("CommandAddDialog.qml"),
            childProperties: { communityId: model.communityId, channelId: model.channelId }
        })
    }

    Component {
        id: addSheet
        CommandAddSheet { communityId: model.communityId; channelId: model.channelId }
    }

    Item {
        id: header
        width: parent.width
        height: 44
        Text {
            anchors { left: parent.left; leftMargin: root.mobile ? 16 : 0; right: add.left; verticalCenter: parent.verticalCenter }
            elide: Text.ElideRight
            text: Tr.qcAlreadySet
            font { family: Theme.controls.fontFamily; pixelSize: 15; weight: Font.Medium }
            color: Theme.tokens.colors.text01
        }
        AppTextButton {
            id: add
            objectName: "addCommandButton"
            anchors { right: parent.right; rightMargin: root.mobile ? 16 : 0; verticalCenter: parent.verticalCenter }
            glyph: 0xF1F8
            label: Tr.qcAddCommand
            pressHandler: function() { root.openAdd() }
        }
    }
    LoadingIndicator2 {
        visible: model.status === "loading"
        anchors.centerIn: parent
        size: 36
    }
    EmptyWidget {
        objectName: "noQuickCommands"
        visible: model.status !== "loading" && model.count === 0
        anchors { top: header.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        size: "large"
        text: Tr.qcNoneYet
    }
    ListView {
        id: list
        objectName: "quickCommandList"
        visible: model.count > 0
        anchors { top: header.bottom; topMargin: 8; left: parent.left; right: parent.right; bottom: parent.bottom }
        clip: true
        model: model
        delegate: Rectangle {
            id: row
            required property int index
            required property string commandId
            required property string name
            required property string icon
            objectName: "quickCommand_" + commandId
            width: list.width
            height: 56
            color: Theme.tokens.colors.background01
            Rectangle {
                id: iconBox
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                width: 32; height: 32; radius: 8
                clip: true
                color: Theme.tokens.colors.background03
                Image { anchors.fill: parent; source: row.icon; fillMode: Image.PreserveAspectCrop; visible: row.icon.length > 0 }
            }
            Text {
                anchors { left: iconBox.right; leftMargin: 12; right: remove.left; rightMargin: 8
                          verticalCenter: parent.verticalCenter }
                elide: Text.ElideRight
                text: "/" + row.name
                font { family: Theme.controls.fontFamily; pixelSize: 15 }
                color: Theme.tokens.colors.text01
            }
            AppIconButton {
                id: remove
                objectName: "deleteQuickCommand"
                anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                glyph: 0xF1F2
                iconSize: root.mobile ? 14 : 20
                tapHandler: model.busy ? null : function() { model.remove(row.commandId) }
            }
            Rectangle {
                visible: row.index < list.count - 1
                anchors { left: parent.left; leftMargin: 60; right: parent.right; bottom: parent.bottom }
                height: 1
                color: Theme.tokens.colors.border05
            }
        }
    }
}
