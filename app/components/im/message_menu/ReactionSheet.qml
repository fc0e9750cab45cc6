// The touch reaction sheet: one tab per reaction of the message, the tab's users page by page. Users withdraw
// their own reaction; managers of a community channel remove anyone's, or the whole emoji with a two-step button.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Im

Item {
    id: root
    objectName: "reactionSheet"
    required property imMessage message
    property var reactionList: []
    property int initialIndex: 0
    // The remembered tab, kept inside the reactions that are left.
    property int tabIndex: initialIndex
    implicitWidth: 360
    implicitHeight: 540

    ReactionUsers {
        id: store
        channelId: root.message.channelId
        messageId: root.message.messageId
        communityId: root.message.communityId
    }
    // The store is set up after the first frame; until then it has no reactions.
    Component.onCompleted: Qt.callLater(() => {
        const chosen = root.reactionList[Math.min(root.initialIndex, root.reactionList.length - 1)]
        store.initialize(root.reactionList, chosen ? chosen.name : "")
    })
    function removed() {
        const n = store.reactions.length
        if (n === 0) return
        tabIndex = Math.max(0, Math.min(tabIndex, n - 1))
        store.selectReaction(store.reactions[tabIndex].name)
    }

    Text {
        objectName: "reactionSheetEmpty"
        visible: store.reactions.length === 0
        anchors.centerIn: parent
        text: Tr.reactionsNone
        font.family: Theme.controls.fontFamily
        font.pixelSize: 18
        color: Theme.tokens.colors.text03
    }

    Item {
        anchors.fill: parent
        visible: store.reactions.length > 0

        ListView {
            id: tabs
            objectName: "reactionTabs"
            width: parent.width
            height: 48
            orientation: ListView.Horizontal
            leftMargin: 16
            spacing: 8
            clip: true
            model: store.reactions
            delegate: Rectangle {
                required property var modelData
                required property int index
                objectName: "reactionTab_" + modelData.name
                readonly property bool current: modelData.name === store.selected
                y: 4
                width: 70
                height: 40
                radius: 8
                color: current ? Theme.tokens.colors.fill02 : "transparent"
                Row {
                    anchors.centerIn: parent
                    spacing: 4
                    Image { width: 32; height: 32; sourceSize: Qt.size(64, 64); source: ImRows.emojiUrl(parent.parent.modelData.name) }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: parent.parent.modelData.count
                        font.family: Theme.controls.fontFamily
                        font.pixelSize: 16
                        font.weight: Font.Medium
                        color: Theme.tokens.colors.text02
                    }
                }
                TapHandler {
                    onTapped: {
                        root.tabIndex = parent.index
                        store.selectReaction(parent.modelData.name)
                    }
                }
            }
        }
        Rectangle { y: tabs.height; width: parent.width; height: 1; color: Theme.tokens.colors.line07 }

        Item {
            id: page
            y: tabs.height + 1
            width: parent.width
            height: parent.height - y

            Item {
                id: header
                visible: store.mayManage
                width: parent.width
                height: visible ? 56 : 0
                Text {
                    x: 16
                    anchors.verticalCenter: parent.verticalCenter
                    text: ": " + store.selected
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: 14
                    font.weight: Font.Medium
                    color: Theme.tokens.colors.text02
                }
                // First press shows the label; the second removes.
                Rectangle {
                    id: removeAll
                    objectName: "reactionSheetRemoveAll"
                    property bool armed: false
                    anchors.right: parent.right
                    anchors.rightMargin: 16
                    anchors.verticalCenter: parent.verticalCenter
                    height: 40
                    radius: 20
                    width: content.implicitWidth + 24
                    color: "#FFBA1A1A"
                    Behavior on width { NumberAnimation { duration: 200; easing.type: Easing.InOutQuad } }
                    Row {
                        id: content
                        anchors.centerIn: parent
                        spacing: removeAll.armed ? 4 : 0
                        KvlIcon { anchors.verticalCenter: parent.verticalCenter; codePoint: 0xF170; size: 16; color: "white" }
                        Text {
                            objectName: "reactionSheetRemoveLabel"
                            visible: removeAll.armed
                            anchors.verticalCenter: parent.verticalCenter
                            width: Math.min(implicitWidth, 80)
                            elide: Text.ElideRight
                            text: Tr.reactionsRemove
                            font.family: Theme.controls.fontFamily
                            font.pixelSize: 14
                            color: "white"
                            opacity: visible ? 1 : 0
                            Behavior on opacity { NumberAnimation { duration: 200 } }
                        }
                    }
                    TapHandler {
                        onTapped: {
                            if (!removeAll.armed) {
                                removeAll.armed = true
                                return
                            }
                            store.removeReaction(store.selected)
                        }
                    }
                }
            }

            ListView {
                id: users
                objectName: "reactionSheetUsers"
                y: header.height
                width: parent.width
                height: parent.height - header.height
                clip: true
                boundsBehavior: Flickable.DragOverBounds
                model: store.users
                onAtYEndChanged: if (atYEnd && count > 0) store.loadData()
                footer: Item {
                    width: users.width
                    height: store.loading ? 40 : 0
                    LoadingIndicator { anchors.centerIn: parent; visible: store.loading; size: 20; color: Theme.tokens.colors.icon04 }
                }
                delegate: Item {
                    id: userRow
                    required property string userId
                    required property string name
                    objectName: "reactionSheetUser_" + userId
                    width: users.width
                    height: 50
                    Row {
                        x: 16
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 8
                        Rectangle { width: 32; height: 32; radius: 16; color: Theme.tokens.colors.fill02 }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: userRow.name
                            textFormat: Text.PlainText
                            font.family: Theme.controls.fontFamily
                            font.pixelSize: 14
                            font.weight: Font.DemiBold
                            color: Theme.tokens.colors.text01
                        }
                    }
                    AppIconButton {
                        objectName: "reactionSheetRemoveUser"
                        visible: store.canRemove(userRow.userId)
                        anchors.right: parent.right
                        anchors.rightMargin: 16
                        anchors.verticalCenter: parent.verticalCenter
                        width: 24; height: 24
                        glyph: 0xF1F2
                        tapHandler: () => store.removeReactionUser(store.selected, userRow.userId)
                    }
                    Rectangle { anchors.bottom: parent.bottom; x: 16; width: parent.width - 32; height: 0.5; color: Theme.tokens.colors.line07 }
                }
            }
        }
    }
    Connections {
        target: store
        function onChanged() { if (store.reactions.length > 0 && !store.reactions.some(r => r.name === store.selected)) root.removed() }
    }
}
