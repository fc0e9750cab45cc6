// The contact form of the address book: a name and an address, each checked as it is typed; "Save" stores
// through the address book and closes, a refusal keeps the card open.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.SignIn
import Korvella.Web3Wallet

Rectangle {
    id: card
    objectName: "walletContactDialog"
    property var contacts: null
    property string contactId: ""
    property string initialName: ""
    property string initialAddress: ""
    implicitWidth: 360
    implicitHeight: body.implicitHeight + 40
    radius: 16
    color: Theme.tokens.colors.background03

    function save() {
        name.errorText = card.contacts.nameError(name.text)
        address.errorText = card.contacts.addressError(address.text)
        if (name.errorText !== "" || address.errorText !== "") return null
        const pending = card.contacts.save(card.contactId, name.text, address.text)
        if (pending) pending.settled.connect((ok) => { if (ok) DialogHost.popRoute(card, true) })
        return pending
    }

    Column {
        id: body
        x: 20
        y: 20
        width: parent.width - 40
        spacing: 16
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: card.contactId === "" ? Tr.w3AddContact : Tr.w3EditContact
            font.family: Theme.controls.fontFamily
            font.pixelSize: 17
            font.weight: Font.DemiBold
            color: Theme.tokens.colors.text01
        }
        SignInTextField {
            id: name
            objectName: "formKeyName"
            width: parent.width
            hint: Tr.w3InputUsername
            text: card.initialName
            input.onTextEdited: name.errorText = card.contacts.nameError(name.text)
        }
        SignInTextField {
            id: address
            objectName: "formKeyAddress"
            width: parent.width
            hint: Tr.w3AddressHint
            text: card.initialAddress
            input.onTextEdited: address.errorText = card.contacts.addressError(address.text)
        }
        Row {
            width: parent.width
            spacing: 12
            AppOutlinedButton {
                objectName: "contactCancel"
                width: (parent.width - 12) / 2
                label: Tr.w3Cancel
                pressHandler: () => DialogHost.popRoute(card)
            }
            AppFilledButton {
                objectName: "contactSave"
                width: (parent.width - 12) / 2
                label: Tr.w3Save
                pressHandler: () => card.save()
            }
        }
    }
}
