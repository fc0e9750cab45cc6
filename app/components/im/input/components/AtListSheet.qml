// The portrait form of the mention selection: a full-height sheet titled
// "Choose users you want to mention" with the search, the everyone row, the
// recent targets, the roles and the members, each ticked on and off. "Done"
// hands the ticked mentions over in order (and stores the recent targets);
// dismissing hands over nothing.
import QtQuick
import QtQuick.Controls.Basic as Basic
import Korvella.Design
import Korvella.Components
import Korvella.L10n
import Korvella.Im.Input

MentionPortraitSheet {
    id: sheet
    objectName: "atListSheet"

    property string channelId: ""
    readonly property alias model: selection
    // [{shown, markup}] after "Done".
    signal picked(var mentions)

    title: Tr.mentionDialogTitle
    doneHandler: function() { sheet.picked(selection.done()) }

    onAboutToShow: {
        selection.channelId = sheet.channelId
        selection.reset()
        search.text = ""
    }

    MentionSelectionModel { id: selection }

    UiSearch {
        id: search
        objectName: "atListSearch"
        x: 16
        width: parent.width - 32
        hintText: Tr.mentionDialogSearch
        onChanged: (text) => selection.search = text
    }

    Item {
        id: everyone
        objectName: "atListEveryone"
        visible: selection.everyoneShown
        anchors.top: search.bottom
        x: 16
        width: parent.width - 32
        height: visible ? 56 : 0
        Rectangle {
            id: badge
            anchors.verticalCenter: parent.verticalCenter
            width: 32
            height: 32
            radius: 16
            color: Theme.tokens.colors.fill02
            Text {
                anchors.centerIn: parent
                text: "@"
                font.pixelSize: 16
                font.weight: Font.Medium
                color: Theme.tokens.colors.primary03
            }
        }
        Text {
            anchors.left: badge.right
            anchors.leftMargin: 12
            anchors.right: everyoneBox.left
            anchors.verticalCenter: parent.verticalCenter
            text: "@" + Tr.everyone
            elide: Text.ElideRight
            maximumLineCount: 1
            font.pixelSize: 16
            font.weight: Font.DemiBold
            color: Theme.tokens.colors.text01
        }
        TapHandler { onTapped: selection.toggleEveryone() }
        AppCheckbox {
            id: everyoneBox
            objectName: "atListEveryoneBox"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            value: selection.everyoneTicked
            changeHandler: function() { selection.toggleEveryone() }
        }
    }

    Item {
        anchors.top: everyone.bottom
        anchors.bottom: parent.bottom
        width: parent.width

        LoadingIndicator {
            anchors.centerIn: parent
            visible: selection.loading
        }
        Text {
            objectName: "atListEmpty"
            anchors.centerIn: parent
            visible: selection.noMembers
            text: Tr.mentionDialogNoMembers
            font.pixelSize: 14
            color: Theme.tokens.colors.text03
        }

        ListView {
            objectName: "atListList"
            anchors.fill: parent
            visible: !selection.loading && !selection.noMembers
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: selection
            Basic.ScrollBar.vertical: KvlScrollBar {}

            delegate: Item {
                id: row
                required property int index
                required property string rowType
                required property string text
                required property var chips
                required property string userId
                required property string name
                required property string second
                required property bool ticked
                objectName: rowType === "user" ? "atListUser_" + name : "atListRow_" + index
                width: ListView.view.width
                height: rowType === "title" ? 36 : rowType === "user" ? 56 : flow.implicitHeight + 8

                Text {
                    visible: row.rowType === "title"
                    x: 16
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 6
                    text: row.text
                    font.pixelSize: 13
                    color: Theme.tokens.colors.text03
                }

                Flow {
                    id: flow
                    visible: row.rowType === "roles"
                    x: 16
                    y: 4
                    width: parent.width - 32
                    spacing: 8
                    Repeater {
                        model: row.rowType === "roles" ? row.chips : []
                        delegate: Rectangle {
                            id: chip
                            required property var modelData
                            required property int index
                            objectName: "atListChip_" + row.index + "_" + modelData.name
                            readonly property bool selected: modelData.selected
                            width: chipText.implicitWidth + 24
                            height: 32
                            radius: 16
                            color: selected ? Theme.tokens.colors.fill02 : "transparent"
                            border.width: 1
                            border.color: selected ? Theme.tokens.colors.primary03 : Theme.tokens.colors.line03
                            Text {
                                id: chipText
                                anchors.centerIn: parent
                                text: chip.modelData.name
                                font.pixelSize: 14
                                color: chip.selected ? Theme.tokens.colors.primary03
                                     : chip.modelData.color !== "" ? chip.modelData.color
                                     : Theme.tokens.colors.text01
                            }
                            TapHandler { onTapped: selection.toggleChip(row.index, chip.index) }
                        }
                    }
                }

                Item {
                    visible: row.rowType === "user"
                    anchors.fill: parent
                    anchors.leftMargin: 16
                    anchors.rightMargin: 16
                    TapHandler { onTapped: selection.toggleUser(row.index) }
                    Loader {
                        id: avatar
                        anchors.verticalCenter: parent.verticalCenter
                        width: 32
                        height: 32
                        active: row.rowType === "user"
                        sourceComponent: RealtimeAvatar { userId: row.userId; size: 32; showUserInfoOnTap: false }
                    }
                    Column {
                        anchors.left: avatar.right
                        anchors.leftMargin: 12
                        anchors.right: box.left
                        anchors.rightMargin: 12
                        anchors.verticalCenter: parent.verticalCenter
                        Text {
                            width: parent.width
                            text: row.name
                            elide: Text.ElideRight
                            font.pixelSize: 16
                            font.weight: Font.DemiBold
                            color: Theme.tokens.colors.text01
                        }
                        Text {
                            visible: row.second !== ""
                            width: parent.width
                            text: row.second
                            elide: Text.ElideRight
                            font.pixelSize: 12
                            color: Theme.tokens.colors.text03
                        }
                    }
                    AppCheckbox {
                        id: box
                        objectName: "atListBox"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        value: row.ticked
                        changeHandler: function() { selection.toggleUser(row.index) }
                    }
                    // The divider under the row, indented past the avatar.
                    Rectangle {
                        x: 40
                        anchors.bottom: parent.bottom
                        width: parent.width - 40
                        height: 1
                        color: Theme.tokens.colors.line03
                    }
                }
            }
        }
    }
}
