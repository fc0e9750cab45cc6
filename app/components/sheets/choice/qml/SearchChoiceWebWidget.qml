// The desktop dialog of the searchable choice: title, subtitle, search, the list and Cancel / Share.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components

Item {
    id: dialog
    objectName: "searchChoiceDialog"
    property SearchChoiceSession session: null
    implicitWidth: 400
    implicitHeight: Math.min(582, column.implicitHeight + 48)

    Connections {
        target: dialog.session
        function onCloseRequested(value) { DialogHost.popRoute(dialog, value) }
    }

    Column {
        id: column
        x: 32
        y: 24
        width: parent.width - 64
        spacing: 0
        Text {
            visible: text.length > 0
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: dialog.session ? dialog.session.title : ""
            textFormat: Text.PlainText
            font.pixelSize: 20
            font.weight: Font.DemiBold
            color: Theme.tokens.colors.text01
        }
        Text {
            visible: text.length > 0
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: dialog.session ? dialog.session.subtitle : ""
            textFormat: Text.PlainText
            font.pixelSize: 14
            font.weight: Font.Medium
            color: Theme.tokens.colors.text03
        }
        Item { width: 1; height: 16 }
        SearchChoiceList {
            width: parent.width
            model: dialog.session ? dialog.session.model : null
            listTitle: dialog.session ? dialog.session.listTitle : ""
            rowHeight: 52
            dividerInset: 44
            dividerColor: Theme.tokens.colors.line04
            boxBorder: Theme.tokens.colors.line03
            titleSize: model && model.isSingle ? 16 : 14
            titleWeight: model && model.isSingle ? Font.DemiBold : Font.Normal
            titleColor: model && model.isSingle ? Theme.tokens.colors.text01 : Theme.tokens.colors.text02
            listHeight: 300
        }
        Item { width: 1; height: 16 }
        Row {
            width: parent.width
            spacing: 16
            AppOutlinedButton {
                objectName: "choiceCancel"
                width: (parent.width - 16) / 2
                label: Tr.searchChoiceCancel
                pressHandler: () => dialog.session.cancel()
            }
            AppFilledButton {
                objectName: "choiceShare"
                width: (parent.width - 16) / 2
                label: Tr.searchChoiceShare
                pressHandler: SearchChoice.changed ? () => dialog.session.confirm() : null
            }
        }
    }
}
