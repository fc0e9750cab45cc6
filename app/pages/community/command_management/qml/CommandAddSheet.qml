// Adding quick commands in the phone browser's bottom sheet: the title with Save, the community's bots in a
// strip that scrolls sideways, and the chosen bot's commands the channel lacks, each with its tick. Save is
// always pressable: with nothing ticked the shared state says so.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.CommandManagement

Item {
    id: sheet
    objectName: "commandAddSheet"
    property string communityId: ""
    property string channelId: ""
    readonly property alias form: form
    width: parent ? parent.width : 360
    implicitHeight: 460

    CommandAddModel {
        id: form
        communityId: sheet.communityId
        channelId: sheet.channelId
        onSaved: DialogHost.popRoute(sheet)
    }

    Item {
        id: bar
        width: parent.width
        height: 48
        Text {
            anchors.centerIn: parent
            text: Tr.qcAddCommand
            font { family: Theme.controls.fontFamily; pixelSize: 17; weight: Font.DemiBold }
            color: Theme.tokens.colors.text01
        }
        AppTextButton {
            objectName: "commandAddSheetSave"
            anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
            label: Tr.qcSave
            loading: form.saving
            pressHandler: function() { form.save() }
        }
    }
    LoadingIndicator2 { visible: form.botsLoading; anchors.centerIn: parent; size: 36 }
    EmptyWidget {
        objectName: "commandAddSheetNoBots"
        visible: !form.botsLoading && form.bots.length === 0
        anchors { top: bar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        size: "large"
        text: Tr.qcNoBots
    }
    Column {
        id: pick
        visible: !form.botsLoading && form.bots.length > 0
        anchors { top: bar.bottom; topMargin: 8; left: parent.left; right: parent.right }
        Text {
            leftPadding: 16
            bottomPadding: 8
            text: Tr.qcChooseApp
            font { family: Theme.controls.fontFamily; pixelSize: 14; weight: Font.Medium }
            color: Theme.tokens.colors.text02
        }
        ListView {
            id: bots
            objectName: "commandAddSheetBots"
            width: parent.width
            height: 74
            orientation: ListView.Horizontal
            leftMargin: 16
            rightMargin: 16
            spacing: 4
            clip: true
            model: form.bots
            delegate: Item {
                id: bot
                required property var modelData
                required property int index
                readonly property bool chosen: index === form.chosenBot
                objectName: "commandAddSheetBot_" + index
                width: 72
                height: 74
                Rectangle {
                    id: iconBox
                    y: 4
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 42; height: 42; radius: 10
                    clip: true
                    color: Theme.tokens.colors.background03
                    Image { anchors.fill: parent; source: bot.modelData.icon; fillMode: Image.PreserveAspectCrop
                            visible: bot.modelData.icon.length > 0 }
                }
                Text {
                    anchors { top: iconBox.bottom; topMargin: 4; horizontalCenter: parent.horizontalCenter }
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                    text: bot.modelData.name
                    font { family: Theme.controls.fontFamily; pixelSize: 12 }
                    color: bot.chosen ? Theme.tokens.colors.schemesPrimary : Theme.tokens.colors.text02
                }
                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 2
                    color: bot.chosen ? Theme.tokens.colors.schemesPrimary : "transparent"
                }
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: if (!bot.chosen) form.chooseBot(bot.index)
                }
            }
        }
    }
    Item {
        id: area
        visible: pick.visible
        anchors { top: pick.bottom; topMargin: 8; left: parent.left; right: parent.right; bottom: parent.bottom }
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
            AppTextButton { objectName: "commandAddSheetRetry"; anchors.horizontalCenter: parent.horizontalCenter
                            label: Tr.qcRetry; pressHandler: function() { form.retry() } }
        }
        EmptyWidget {
            objectName: "commandAddSheetNoCommands"
            visible: !form.commandsLoading && !form.commandsFailed && form.commands.length === 0
            anchors.fill: parent
            text: Tr.qcNoCommands
        }
        ListView {
            id: commands
            objectName: "commandAddSheetCommands"
            visible: !form.commandsLoading && !form.commandsFailed
            anchors.fill: parent
            clip: true
            model: form.commands
            delegate: Item {
                id: command
                required property var modelData
                required property int index
                objectName: "commandAddSheetCommand_" + modelData.name
                width: commands.width
                height: 56
                AppCheckbox {
                    id: tick
                    x: 16
                    anchors.verticalCenter: parent.verticalCenter
                    value: command.modelData.ticked
                    changeHandler: function() { form.toggle(command.index) }
                }
                Column {
                    anchors { left: tick.right; leftMargin: 12; right: parent.right; rightMargin: 16
                              verticalCenter: parent.verticalCenter }
                    Text {
                        width: parent.width
                        elide: Text.ElideRight
                        text: "/" + command.modelData.name
                        font { family: Theme.controls.fontFamily; pixelSize: 15 }
                        color: Theme.tokens.colors.text01
                    }
                    Text {
                        width: parent.width
                        elide: Text.ElideRight
                        text: command.modelData.description
                        visible: text.length > 0
                        font { family: Theme.controls.fontFamily; pixelSize: 12 }
                        color: Theme.tokens.colors.text03
                    }
                }
                Rectangle {
                    visible: command.index < commands.count - 1
                    anchors { left: parent.left; leftMargin: 52; right: parent.right; bottom: parent.bottom }
                    height: 1
                    color: Theme.tokens.colors.border05
                }
                MouseArea { anchors.fill: parent; onClicked: form.toggle(command.index) }
            }
        }
    }
}
