// The mention selection dialog: a search, the everyone row, recently
// mentioned targets, the community's roles and the matching members, each
// ticked on and off; "Done" hands the ticked mentions over in order and
// dismissing hands over nothing.
import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.Basic as Basic
import Korvella.Design
import Korvella.Components
import Korvella.L10n
import Korvella.Im.Input

T.Popup {
    id: dialog
    objectName: "mentionSelectionDialog"

    property string channelId: ""
    readonly property alias model: selection
    // [{shown, markup}] after "Done".
    signal picked(var mentions)

    modal: true
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
    width: 440
    height: parent ? Math.min(620, parent.height - 48) : 620
    x: parent ? Math.round((parent.width - width) / 2) : 0
    y: parent ? Math.round((parent.height - height) / 2) : 0
    padding: 0
    focus: true

    onAboutToShow: {
        selection.channelId = dialog.channelId
        selection.reset()
        search.text = ""
    }

    MentionSelectionModel { id: selection }

    T.Overlay.modal: Rectangle { color: Theme.tokens.colors.scrimScrimBlack60 }
    background: Rectangle { radius: 16; color: Theme.tokens.colors.fill04 }

    contentItem: Item {
        Text {
            id: title
            objectName: "mentionDialogTitle"
            x: 16
            y: 20
            width: parent.width - 32 - close.width
            text: Tr.mentionDialogTitle
            elide: Text.ElideRight
            font.pixelSize: 18
            font.weight: Font.DemiBold
            color: Theme.tokens.colors.text01
        }
        AppIconButton {
            id: close
            objectName: "mentionDialogClose"
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: title.verticalCenter
            iconSize: 20
            glyph: 61938
            backgroundColor: "transparent"
            tapHandler: function() { dialog.close() }
        }

        UiSearch {
            id: search
            objectName: "mentionDialogSearch"
            x: 16
            anchors.top: title.bottom
            anchors.topMargin: 16
            width: parent.width - 32
            hintText: Tr.mentionDialogSearch
            onChanged: (text) => selection.search = text
        }

        Item {
            id: everyone
            objectName: "mentionDialogEveryone"
            visible: selection.everyoneShown
            anchors.top: search.bottom
            anchors.topMargin: 4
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
                font.pixelSize: 14
                color: Theme.tokens.colors.text01
            }
            TapHandler { onTapped: selection.toggleEveryone() }
            AppCheckbox {
                id: everyoneBox
                objectName: "mentionDialogEveryoneBox"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                value: selection.everyoneTicked
                changeHandler: function() { selection.toggleEveryone() }
            }
        }

        Item {
            id: body
            anchors.top: everyone.bottom
            anchors.topMargin: 4
            anchors.bottom: footer.top
            width: parent.width

            LoadingIndicator {
                anchors.centerIn: parent
                visible: selection.loading
            }
            Text {
                objectName: "mentionDialogEmpty"
                anchors.centerIn: parent
                visible: selection.noMembers
                text: Tr.mentionDialogNoMembers
                font.pixelSize: 14
                color: Theme.tokens.colors.text03
            }

            ListView {
                id: list
                objectName: "mentionDialogList"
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
                    objectName: rowType === "user" ? "mentionDialogUser_" + name : "mentionDialogRow_" + index
                    width: ListView.view.width
                    height: rowType === "title" ? 32 : rowType === "user" ? 54 : flow.implicitHeight + 8

                    Text {
                        visible: row.rowType === "title"
                        x: 16
                        anchors.bottom: parent.bottom
                        anchors.bottomMargin: 6
                        text: row.text
                        font.pixelSize: 12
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
                                objectName: "mentionDialogChip_" + row.index + "_" + modelData.name
                                readonly property bool selected: modelData.selected
                                width: chipText.implicitWidth + 24
                                height: 28
                                radius: 14
                                color: selected ? Theme.tokens.colors.fill02 : "transparent"
                                border.width: 1
                                border.color: selected ? Theme.tokens.colors.primary03 : Theme.tokens.colors.line03
                                Text {
                                    id: chipText
                                    anchors.centerIn: parent
                                    text: chip.modelData.name
                                    font.pixelSize: 13
                                    color: chip.selected ? Theme.tokens.colors.primary03
                                         : chip.modelData.color !== "" ? chip.modelData.color
                                         : Theme.tokens.colors.text01
                                }
                                HoverHandler { cursorShape: Qt.PointingHandCursor }
                                TapHandler { onTapped: selection.toggleChip(row.index, chip.index) }
                            }
                        }
                    }

                    Item {
                        visible: row.rowType === "user"
                        anchors.fill: parent
                        anchors.leftMargin: 16
                        anchors.rightMargin: 16
                        anchors.topMargin: 6
                        anchors.bottomMargin: 6
                        HoverHandler { cursorShape: Qt.PointingHandCursor }
                        TapHandler { onTapped: selection.toggleUser(row.index) }
                        Loader {
                            id: avatar
                            anchors.verticalCenter: parent.verticalCenter
                            width: 24
                            height: 24
                            active: row.rowType === "user"
                            sourceComponent: RealtimeAvatar { userId: row.userId; size: 24; showUserInfoOnTap: false }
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
                                font.pixelSize: 14
                                color: Theme.tokens.colors.text01
                            }
                            Text {
                                objectName: "mentionDialogSecond"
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
                            objectName: "mentionDialogBox"
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            value: row.ticked
                            changeHandler: function() { selection.toggleUser(row.index) }
                        }
                    }
                }
            }
        }

        Item {
            id: footer
            anchors.bottom: parent.bottom
            width: parent.width
            height: 68
            AppFilledButton {
                objectName: "mentionDialogDone"
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                label: Tr.mentionDialogDone
                pressHandler: function() {
                    const mentions = selection.done()
                    dialog.close()
                    dialog.picked(mentions)
                }
            }
        }
    }
}
