// "Card Management": one's own data cards to drag into a new order or remove. A removal goes to the service at
// once; the order only with "Save", which closes the sheet once saved (a refusal keeps it and the order shown).
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.WebPc.Components
import Korvella.UserInfo

QtObject {
    id: launcher
    required property QtObject sections
    property Item sheet: null
    function open() {
        return DialogHost.showSheet({ child: body, backgroundColor: Theme.tokens.colors.background02 })
    }
    property Component body: Component {
        Item {
            id: page
            objectName: "dataCardsManagementSheet"
            // The working copy: app ids in the order shown.
            property var order: launcher.sections.dataCards.map((c) => c.appId)
            readonly property var byId: {
                const m = {}
                for (const c of launcher.sections.dataCards)
                    m[c.appId] = c
                return m
            }
            implicitWidth: 375
            implicitHeight: Math.max(320, header.height + list.contentHeight + 24)
            Component.onCompleted: launcher.sheet = page
            Connections {
                target: launcher.sections
                function onCardRemoved(appId) { page.order = page.order.filter((id) => id !== appId) }
                function onOrderSaved() { DialogHost.popRoute(page) }
            }
            Item {
                id: header
                width: parent.width
                height: 72
                Column {
                    anchors.centerIn: parent
                    width: parent.width - 140
                    spacing: 4
                    Text {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: Tr.uisCardManagement
                        font.family: Theme.controls.fontFamily
                        font.pixelSize: 16
                        font.weight: 600
                        color: Theme.tokens.colors.text01
                    }
                    Text {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        text: Tr.uisCardManagementNote
                        font.family: Theme.controls.fontFamily
                        font.pixelSize: 12
                        color: Theme.tokens.colors.text03
                    }
                }
                AppLinkButton {
                    objectName: "dataCardsSave"
                    anchors.right: parent.right
                    anchors.rightMargin: 16
                    anchors.verticalCenter: parent.verticalCenter
                    label: Tr.uisSave
                    pressHandler: () => launcher.sections.saveDataCardOrder(page.order)
                }
            }
            ListView {
                id: list
                objectName: "dataCardsManagementList"
                y: header.height
                x: 16
                width: parent.width - 32
                height: parent.height - header.height
                spacing: 8
                interactive: false
                model: page.order
                delegate: DragSortItem {
                    required property string modelData
                    objectName: "dataCardRow_" + modelData
                    width: list.width
                    height: 56
                    dragData: modelData
                    rowComponent: cardRow
                    handleWidth: 28
                    handleSize: 20
                    acceptAction: (v) => page.order = UserInfoRules.moveBefore(page.order, v, modelData)
                }
                footer: DragSortTarget {
                    width: list.width
                    height: 24
                    acceptAction: (v) => page.order = UserInfoRules.moveBefore(page.order, v, "")
                }
            }
            Component {
                id: cardRow
                Rectangle {
                    property var sortItem: null
                    property bool feedback: false
                    readonly property string appId: sortItem ? sortItem.dragData : ""
                    implicitHeight: 56
                    radius: 12
                    color: Theme.tokens.colors.background01
                    Row {
                        x: 8
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 8
                        // The grip: the row drags from anywhere on it.
                        Column {
                            objectName: "dataCardGrip"
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 3
                            Repeater {
                                model: 3
                                Rectangle { width: 16; height: 2; radius: 1; color: Theme.tokens.colors.icon03 }
                            }
                        }
                        RealtimeAvatar { userId: parent.parent.appId; size: 32; showUserInfoOnTap: false; anchors.verticalCenter: parent.verticalCenter }
                        RealtimeNickname {
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.parent.width - 140
                            userId: parent.parent.appId
                            showUserInfoOnTap: false
                        }
                    }
                    AppIconButton {
                        objectName: "dataCardRemove"
                        visible: !parent.feedback
                        anchors.right: parent.right
                        anchors.rightMargin: 8
                        anchors.verticalCenter: parent.verticalCenter
                        glyph: 0xF194
                        iconColor: Theme.tokens.colors.redPrimary
                        iconSize: 20
                        tapHandler: () => launcher.sections.removeDataCard(parent.appId)
                    }
                }
            }
        }
    }
}
