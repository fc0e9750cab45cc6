// The address book of the send pages: the five addresses sent to last on this device and the saved
// contacts with add, edit and delete. A tap on a row closes the page with that row's address.
pragma ComponentBehavior: Bound
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Settings
import Korvella.Web3Wallet

SettingsScaffold {
    id: page
    objectName: "recentlyContactPage"
    title: Tr.w3SelectReceivingAddress
    readonly property var colors: Theme.tokens.colors
    WalletRecentContacts { id: book }

    component ContactRow: Item {
        id: row
        required property var modelData
        required property int index
        property string prefix
        property bool more: false
        objectName: prefix + index
        width: parent ? parent.width : 320
        height: 60
        BlockchainNetworkAvatar {
            id: avatar
            visible: !row.more && row.modelData.icon !== ""
            anchors { left: parent.left; verticalCenter: parent.verticalCenter }
            size: 32
            icon: row.modelData.icon
        }
        Column {
            anchors { left: avatar.visible ? avatar.right : parent.left; leftMargin: avatar.visible ? 12 : 0
                      right: moreButton.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
            spacing: 4
            Text {
                width: parent.width
                text: row.modelData.name
                elide: Text.ElideRight
                font.family: Theme.controls.fontFamily
                font.pixelSize: 15
                font.weight: Font.DemiBold
                color: page.colors.text01
            }
            Text {
                width: parent.width
                text: row.modelData.address
                elide: Text.ElideMiddle
                font.family: Theme.controls.fontFamily
                font.pixelSize: 12
                color: page.colors.text03
            }
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: book.pick(row.modelData.address)
        }
        AppContextMenu {
            id: moreButton
            objectName: "contactMore_" + row.index
            visible: row.more
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            width: row.more ? 28 : 0
            height: 28
            menuWidth: 170
            direction: 4
            items: [
                { label: Tr.w3Edit, icon: 0xF1EC, onTap: () => book.edit(row.modelData.id, row.modelData.name, row.modelData.address) },
                { label: Tr.w3Delete, icon: 0xF102, dangerous: true, onTap: () => page.confirmDelete(row.modelData.id) }
            ]
            AppIconButton {
                anchors.fill: parent
                glyph: 0xF182
                iconSize: 16
                tapHandler: () => moreButton.computeAndOpenAnchor()
            }
        }
    }
    component EmptyNote: Text {
        width: parent ? parent.width : 0
        horizontalAlignment: Text.AlignHCenter
        font.family: Theme.controls.fontFamily
        font.pixelSize: 13
        color: page.colors.text04
    }

    function confirmDelete(id) {
        ChoiceSheets.showActionSheet({
            title: Tr.w3ConfirmDeleteContact,
            showCancel: true,
            items: [{ label: Tr.w3Delete, dangerous: true, value: "delete", action: () => book.remove(id) }]
        })
    }

    WalletHeading { text: Tr.w3RecentlySentAddress }
    Item {
        objectName: "recentArea"
        width: parent.width
        height: 286
        LoadingIndicator { anchors.centerIn: parent; visible: book.loading }
        EmptyNote {
            objectName: "recentEmpty"
            anchors.centerIn: parent
            visible: !book.loading && book.recently.length === 0
            text: Tr.w3NoRecentRecords
        }
        Column {
            width: parent.width
            Repeater {
                model: book.recently
                ContactRow { prefix: "recentRow_" }
            }
        }
    }
    Item {
        width: parent.width
        height: 28
        WalletHeading { anchors.left: parent.left; text: Tr.w3RecentContacts }
        AppTextButton {
            objectName: "addContactButton"
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            label: Tr.w3AddContact
            enabled: book.contactsLoaded
            pressHandler: () => book.add()
        }
    }
    LoadingIndicator { anchors.horizontalCenter: parent.horizontalCenter; visible: book.loading }
    EmptyNote {
        objectName: "contactsEmpty"
        visible: !book.loading && book.contacts.length === 0
        text: Tr.w3NoContacts
    }
    Column {
        width: parent.width
        Repeater {
            model: book.contacts
            ContactRow { prefix: "contactRow_"; more: true }
        }
    }
}
