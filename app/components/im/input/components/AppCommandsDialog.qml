// "All Commands" of one bot, a sheet 45 % of the window high. A row opens its command (the list closes, its
// send sheet or page takes over); without a channel a slash command is a plain row that does nothing.
import QtQuick
import QtQuick.Templates as T
import Korvella.Design
import Korvella.Components
import Korvella.L10n
import Korvella.Im.Input

T.Popup {
    id: sheet
    objectName: "appCommandsDialog"

    property alias channelId: commands.channelId
    property alias communityId: commands.communityId
    property alias botId: commands.botId
    readonly property alias model: commands

    modal: true
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
    width: parent ? Math.min(480, parent.width) : 480
    height: parent ? Math.round(parent.height * 0.45) : 300
    x: parent ? Math.round((parent.width - width) / 2) : 0
    y: parent ? parent.height - height : 0
    padding: 0

    AppCommandsModel { id: commands }

    T.Overlay.modal: Rectangle { color: Theme.tokens.colors.scrimScrimBlack60 }
    background: Rectangle { radius: 16; color: Theme.tokens.colors.background01 }

    contentItem: Item {
        Text {
            id: title
            x: 16
            y: 16
            text: Tr.appCommandsTitle
            font.pixelSize: 16
            font.weight: Font.DemiBold
            color: Theme.tokens.colors.text01
        }
        Item {
            anchors.top: title.bottom
            anchors.topMargin: 16
            anchors.bottom: parent.bottom
            width: parent.width
            LoadingIndicator { anchors.centerIn: parent; visible: commands.loading }
            EmptyView {
                objectName: "appCommandsEmpty"
                anchors.fill: parent
                visible: !commands.loading && commands.count === 0
                size: "large"
                illustration: "EmptyGray"
                text: Tr.appCommandsEmpty
            }
            ListView {
                objectName: "appCommandsList"
                anchors.fill: parent
                clip: true
                visible: !commands.loading && commands.count > 0
                model: commands
                delegate: Column {
                    required property string title
                    required property bool opens
                    required property int index
                    width: ListView.view.width
                    ListItem {
                        objectName: "appCommandRow"
                        width: parent.width
                        title: parent.title
                        trailing: parent.opens ? chevron : null
                        tapHandler: parent.opens ? function() { sheet.close(); commands.open(index) } : null
                    }
                    Rectangle {
                        x: 16
                        width: parent.width - 32
                        height: 0.3
                        visible: index < commands.count - 1
                        color: Theme.tokens.colors.line03
                    }
                }
            }
        }
        Component { id: chevron; ListItemChevron {} }
    }
}
