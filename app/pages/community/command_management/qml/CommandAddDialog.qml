// Adding quick commands: the community's bots on the left, the chosen bot's commands the channel lacks with
// their ticks on the right, and Save.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.CommandManagement

Item {
    id: dialog
    objectName: "commandAddDialog"
    property string communityId: ""
    property string channelId: ""
    readonly property alias form: form
    implicitWidth: 512
    implicitHeight: 420

    CommandAddModel {
        id: form
        communityId: dialog.communityId
        channelId: dialog.channelId
        onSaved: DialogHost.popRoute(dialog)
    }

    LoadingIndicator2 { visible: form.botsLoading; anchors.centerIn: parent; size: 36 }
    EmptyWidget {
        visible: !form.botsLoading && form.bots.length === 0
        anchors.fill: parent
        text: Tr.qcNoBots
    }
    ListView {
        id: bots
        objectName: "commandAddBots"
        visible: !form.botsLoading && form.bots.length > 0
        width: 160
        anchors { top: parent.top; bottom: save.top; bottomMargin: 12 }
        clip: true
        model: form.bots
        delegate: Rectangle {
            required property var modelData
            required property int index
            objectName: "commandAddBot_" + index
            width: bots.width
            height: 44
            radius: 8
            color: index === form.chosenBot ? Theme.tokens.colors.background03 : "transparent"
            Row {
                x: 8
                spacing: 8
                anchors.verticalCenter: parent.verticalCenter
                Avatar { url: modelData.icon; size: 24 }
                Text {
                    width: bots.width - 48
                    elide: Text.ElideRight
                    text: modelData.name
                    font { family: Theme.controls.fontFamily; pixelSize: 14 }
                    color: Theme.tokens.colors.text01
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
            MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: form.chooseBot(index) }
        }
    }
    Item {
        id: right
        visible: bots.visible
        anchors { left: bots.right; leftMargin: 16; right: parent.right; top: parent.top; bottom: save.top; bottomMargin: 12 }
        LoadingIndicator2 { visible: form.commandsLoading; anchors.centerIn: parent; size: 28 }
        Column {
            visible: form.commandsFailed && !form.commandsLoading
            anchors.centerIn: parent
            spacing: 8
            Text {
                text: Tr.qcLoadFailed
                color: Theme.tokens.colors.text03
                font { family: Theme.controls.fontFamily; pixelSize: 14 }
            }
            AppTextButton { objectName: "commandAddRetry"; anchors.horizontalCenter: parent.horizontalCenter
                            label: Tr.qcRetry; pressHandler: function() { form.retry() } }
        }
        Text {
            visible: !form.commandsLoading && !form.commandsFailed && form.commands.length === 0
            anchors.centerIn: parent
            text: Tr.qcNoCommands
            font { family: Theme.controls.fontFamily; pixelSize: 14 }
            color: Theme.tokens.colors.text03
        }
        ListView {
            id: commands
            objectName: "commandAddCommands"
            visible: !form.commandsLoading && !form.commandsFailed
            anchors.fill: parent
            clip: true
            model: form.commands
            delegate: Item {
                required property var modelData
                required property int index
                objectName: "commandAddCommand_" + modelData.name
                width: commands.width
                height: 52
                AppCheckbox {
                    id: tick
                    anchors.verticalCenter: parent.verticalCenter
                    value: modelData.ticked
                    changeHandler: function() { form.toggle(index) }
                }
                Column {
                    anchors { left: tick.right; leftMargin: 10; right: parent.right; verticalCenter: parent.verticalCenter }
                    Text {
                        width: parent.width
                        elide: Text.ElideRight
                        text: "/" + modelData.name
                        font { family: Theme.controls.fontFamily; pixelSize: 14 }
                        color: Theme.tokens.colors.text01
                    }
                    Text {
                        width: parent.width
                        elide: Text.ElideRight
                        text: modelData.description
                        visible: text.length > 0
                        font { family: Theme.controls.fontFamily; pixelSize: 12 }
                        color: Theme.tokens.colors.text03
                    }
                }
                MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: form.toggle(index) }
            }
        }
    }
    AppFilledButton {
        id: save
        objectName: "commandAddSave"
        anchors { right: parent.right; bottom: parent.bottom }
        label: Tr.qcSave
        enabled: form.canSave && !form.saving
        loading: form.saving
        pressHandler: function() { form.save() }
    }
}
