// The desktop send and forward picker: the target list, and with the comment field its text and "Send".
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components

Item {
    id: dialog
    objectName: "sendMessageDialog"
    property SendSheetSession session: null
    implicitWidth: 416
    implicitHeight: column.implicitHeight

    Connections {
        target: dialog.session
        function onCloseRequested() { DialogHost.popRoute(dialog) }
    }

    Column {
        id: column
        width: parent.width
        spacing: 0
        SearchChoiceList {
            width: parent.width
            model: dialog.session ? dialog.session.model : null
            listHeight: 320
        }
        Item { width: 1; height: 32 }
        Row {
            width: parent.width
            spacing: 8
            Rectangle {
                width: parent.width - send.width - 8
                height: 48
                radius: 8
                color: Theme.tokens.colors.fill02
                visible: dialog.session && dialog.session.enableComment
                TextInput {
                    id: comment
                    objectName: "sendComment"
                    anchors.fill: parent
                    anchors.leftMargin: 12
                    anchors.rightMargin: 12
                    verticalAlignment: TextInput.AlignVCenter
                    clip: true
                    font.pixelSize: 16
                    color: Theme.tokens.colors.text01
                    onTextChanged: if (dialog.session) dialog.session.comment = text
                    Text {
                        anchors.fill: parent
                        verticalAlignment: Text.AlignVCenter
                        visible: comment.text.length === 0
                        text: Tr.sendSheetCommentHint
                        font: comment.font
                        color: Theme.tokens.colors.text04
                    }
                }
            }
            AppFilledButton {
                id: send
                objectName: "sendButton"
                anchors.verticalCenter: parent.verticalCenter
                size: ButtonStyle.ButtonSize.ExtraLarge
                label: Tr.sendSheetSend
                enabled: !!dialog.session && dialog.session.selection.length > 0 && !dialog.session.sending
                pressHandler: () => dialog.session.send()
            }
        }
    }
}
