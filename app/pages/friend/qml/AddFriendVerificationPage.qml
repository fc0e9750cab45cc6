// The add-friend verification dialog: the message (at most 200 characters) and the remark (at most 28); "OK"
// sends and closes once the service has taken the request, and waits while the form is over its limits.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.PowerForm
import Korvella.Components
import Korvella.Friend

Item {
    id: page
    objectName: "addFriendVerificationPage"
    readonly property alias form: request
    signal closed()
    onClosed: DialogHost.popRoute(page)
    implicitWidth: dialog.implicitWidth
    implicitHeight: dialog.implicitHeight

    AddFriendVerification { id: request }
    // Opened through its route: the user and where they were met come from the route's entry.
    Component.onCompleted: {
        for (let p = page.parent; p; p = p.parent)
            if (p.objectName && p.objectName.indexOf("page_") === 0) { request.pageKey = p.pageKey; return }
    }

    function send() {
        return new Promise(resolve => request.send(ok => { resolve(); if (ok) page.closed() }))
    }

    GeneralDialog {
        id: dialog
        anchors.fill: parent
        cardWidth: 420
        maxHeight: 660
        title: ({ title: Tr.friendAddFriend })
        onClose: function() { page.closed() }
        child: Column {
            spacing: 8
            width: 372
            Text {
                text: Tr.friendVerificationMessage
                font { family: Theme.controls.fontFamily; pixelSize: 14; weight: Font.DemiBold }
                color: Theme.tokens.colors.text01
            }
            // Made once the user is known, so the fields start from the proposed text.
            Loader {
                width: parent.width
                height: item ? item.implicitHeight : 0
                active: request.loaded
                sourceComponent: formComponent
            }
            Component {
                id: formComponent
                PowerForm {
                implicitHeight: fields.implicitHeight
                Component.onCompleted: initValue = { verification: request.verification, remark: request.remark }
                Column {
                    id: fields
                    width: parent.width
                    spacing: 8
                    MultilineInputField {
                        objectName: "verificationField"
                        width: parent.width
                        name: "verification"
                        initialValue: request.verification
                        maxLines: 8
                        onChanged: (text) => request.verification = text
                    }
                    Text {
                        objectName: "verificationError"
                        visible: text !== ""
                        text: request.verificationError
                        font { family: Theme.controls.fontFamily; pixelSize: 12 }
                        color: Theme.tokens.colors.schemesError
                    }
                    Text {
                        text: Tr.friendSetRemark
                        font { family: Theme.controls.fontFamily; pixelSize: 14; weight: Font.DemiBold }
                        color: Theme.tokens.colors.text01
                    }
                    InputField {
                        objectName: "remarkField"
                        width: parent.width
                        name: "remark"
                        hintText: request.targetName
                        onChanged: (text) => request.remark = text
                    }
                    Text {
                        objectName: "remarkError"
                        visible: text !== ""
                        text: request.remarkError
                        font { family: Theme.controls.fontFamily; pixelSize: 12 }
                        color: Theme.tokens.colors.schemesError
                    }
                }
                }
            }
            Item { width: 1; height: 8 }
            Row {
                spacing: 12
                AppOutlinedButton {
                    objectName: "verificationCancel"
                    width: 180
                    label: Tr.friendCancel
                    pressHandler: function() { page.closed() }
                }
                AppFilledButton {
                    objectName: "verificationOk"
                    width: 180
                    label: Tr.friendOk
                    enabled: request.valid
                    loading: request.busy
                    pressHandler: () => page.send()
                }
            }
        }
    }
}
