// The add button of a channel's permission page and its "Add" panel: roles first, then members, each added to
// the channel's overwrites with one click; the panel stays open for more.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.WebPc.Components
import Korvella.WebPc.Right

Item {
    id: root
    property alias channelId: adder.channelId
    property alias communityId: adder.communityId
    readonly property alias adder: adder
    property bool open: false
    objectName: "roleManagerAdd"
    implicitWidth: 24
    implicitHeight: 24

    RoleManagerAdd { id: adder }

    Popover {
        id: pop
        anchors.fill: parent
        position: 4  // below, left-aligned
        offset: 4
        screenPadding: 20
        isOpen: root.open
        onOpenChanged: (value) => root.open = value
        popup: Rectangle {
            objectName: "roleManagerAddPanel"
            implicitWidth: 240
            implicitHeight: Math.min(480, column.implicitHeight)
            radius: 12
            color: Theme.tokens.colors.fill04
            clip: true
            Column {
                id: column
                width: parent.width
                Text {
                    x: 16
                    topPadding: 12
                    text: Tr.webPcAddTitle
                    lineHeight: 1.5
                    font { family: Theme.controls.fontFamily; pixelSize: 16; weight: Font.DemiBold }
                    color: Theme.tokens.colors.text01
                }
                Item {
                    width: parent.width
                    height: search.height + 22
                    HookDenseUiSearch {
                        id: search
                        objectName: "roleManagerAddSearch"
                        x: 16
                        y: 10
                        width: parent.width - 32
                        hintText: Tr.webPcAddHint
                        hintPixelSize: 12
                        changeHandler: (text) => adder.type(text)
                    }
                }
                ListView {
                    id: list
                    objectName: "roleManagerAddList"
                    x: 16
                    width: parent.width - 32
                    height: adder.loading || adder.empty ? 200 : Math.min(contentHeight, 480 - y)
                    clip: true
                    interactive: contentHeight > height
                    model: adder.roles.map(r => ({ kind: "role", id: r.roleId, name: r.name, color: r.color, added: r.added }))
                           .concat(adder.members.map(m => ({ kind: "member", id: m.userId, name: m.name, avatar: m.avatar, added: m.added })))
                    delegate: Item {
                        required property var modelData
                        objectName: (modelData.kind === "role" ? "addRole_" : "addMember_") + modelData.name
                        width: list.width
                        height: 40
                        Row {
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 8
                            width: parent.width
                            KvlIcon {
                                visible: modelData.kind === "role"
                                codePoint: 61849
                                size: 20
                                color: modelData.color || "transparent"
                                anchors.verticalCenter: parent.verticalCenter
                            }
                            Avatar {
                                visible: modelData.kind === "member"
                                url: modelData.avatar || ""
                                size: 24
                                anchors.verticalCenter: parent.verticalCenter
                            }
                            Text {
                                width: parent.width - 28 - (modelData.added ? 32 : 0)
                                elide: Text.ElideRight
                                text: modelData.name
                                font { family: Theme.controls.fontFamily; pixelSize: 14 }
                                color: Theme.tokens.colors.text02
                                anchors.verticalCenter: parent.verticalCenter
                            }
                        }
                        KvlIcon {
                            objectName: "addedTick"
                            visible: modelData.added
                            anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                            codePoint: 61983
                            size: 16
                            color: Theme.tokens.colors.primary02
                        }
                        MouseArea {
                            anchors.fill: parent
                            cursorShape: modelData.added ? Qt.ArrowCursor : Qt.PointingHandCursor
                            onClicked: if (!modelData.added) (modelData.kind === "role" ? adder.addRole(modelData.id) : adder.addMember(modelData.id))
                        }
                    }
                    Text {
                        objectName: "roleManagerAddEmpty"
                        visible: adder.empty
                        anchors.centerIn: parent
                        text: Tr.rlNoMembers
                        font { family: Theme.controls.fontFamily; pixelSize: 14 }
                        color: Theme.tokens.colors.text04
                    }
                    LoadingIndicator { anchors.centerIn: parent; visible: adder.loading && list.count === 0 }
                }
            }
        }

        WebIconButton {
            objectName: "roleManagerAddButton"
            icon: 61944
            iconSize: 16
            size: 24
            color: Theme.tokens.colors.icon03
            onTap: () => root.open = !root.open
        }
    }
}
