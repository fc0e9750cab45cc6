// The "/" panel in a phone's browser: a plain sheet over the composer with the same rows as the desktop
// panel, on the phone measures; thin dividers between commands and no row shown as selected.
import QtQuick
import QtQuick.Controls.Basic as Basic
import Korvella.Design
import Korvella.Im.Input

Rectangle {
    id: panel
    objectName: "commandListPanel"
    required property CommandListModel model
    readonly property bool open: model.active && model.count > 0
    signal rowPressed()

    visible: open
    height: model.panelHeight
    clip: true
    color: Theme.tokens.colors.schemesSurfaceContainerLowest

    // Presses on the panel stay here: rows under it must not take them too.
    MouseArea { anchors.fill: parent; acceptedButtons: Qt.AllButtons }

    ListView {
        id: list
        objectName: "commandList"
        anchors.fill: parent
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: panel.model
        Basic.ScrollBar.vertical: KvlScrollBar {}

        delegate: Item {
            id: row
            required property int index
            required property bool header
            required property string name
            required property string description
            required property string botName
            objectName: (header ? "commandHeader_" : "commandRow_") + index
            width: ListView.view.width
            height: header ? panel.model.headerHeight : panel.model.rowHeight

            Text {
                visible: row.header
                anchors.verticalCenter: parent.verticalCenter
                x: 16
                width: parent.width - 32
                text: row.name
                elide: Text.ElideRight
                font { family: Theme.controls.fontFamily; pixelSize: 14; weight: Font.DemiBold }
                color: Theme.tokens.colors.text02
            }
            Column {
                visible: !row.header
                anchors.verticalCenter: parent.verticalCenter
                x: 16
                width: parent.width - botLabel.width - 40
                spacing: 4
                Text {
                    objectName: "commandName"
                    width: parent.width
                    text: "/" + row.name
                    elide: Text.ElideRight
                    font { family: Theme.controls.fontFamily; pixelSize: 16; weight: Font.Medium }
                    color: Theme.tokens.colors.text01
                }
                Text {
                    width: parent.width
                    text: row.description
                    elide: Text.ElideRight
                    opacity: 0.6
                    font { family: Theme.controls.fontFamily; pixelSize: 12 }
                    color: Theme.tokens.colors.text01
                }
            }
            Text {
                id: botLabel
                objectName: "commandBotName"
                visible: !row.header
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                text: row.botName
                font { family: Theme.controls.fontFamily; pixelSize: 12 }
                color: Theme.tokens.colors.text03
            }
            Rectangle {
                visible: !row.header
                anchors.bottom: parent.bottom
                x: 16
                width: parent.width - 32
                height: 0.5
                color: Theme.tokens.colors.line03
            }
            TapHandler {
                enabled: !row.header
                onPressedChanged: if (pressed) panel.rowPressed()
                onTapped: panel.model.pick(row.index)
            }
        }
    }

    // The bot of the rows at the top edge, with a thin line under it.
    Rectangle {
        objectName: "commandPinnedHeader"
        readonly property int row: panel.model.count >= 0 && !panel.model.searching
                                   ? panel.model.pinnedHeaderRow(list.contentY - list.originY) : -1
        // Read again whenever the rows change, even when the row number stays.
        readonly property string name: row >= 0 && panel.model.count > row
                                       ? panel.model.data(panel.model.index(row, 0), Qt.UserRole + 2) : ""
        visible: row >= 0
        width: list.width
        height: panel.model.headerHeight
        color: panel.color
        Text {
            anchors.verticalCenter: parent.verticalCenter
            x: 16
            width: parent.width - 32
            text: parent.name
            elide: Text.ElideRight
            font { family: Theme.controls.fontFamily; pixelSize: 14; weight: Font.DemiBold }
            color: Theme.tokens.colors.text02
        }
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 0.5
            color: Theme.tokens.colors.line03
        }
    }
}
