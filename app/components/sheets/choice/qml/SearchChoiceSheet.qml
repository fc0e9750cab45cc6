// The searchable choice as a bottom sheet: the title and subtitle, the search and the list. A single choice is
// picked by its tap; otherwise the bar's action confirms the selection once it differs from the first one.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components

Item {
    id: sheet
    objectName: "searchChoiceSheet"
    property SearchChoiceSession session: null

    Connections {
        target: sheet.session
        function onCloseRequested(value) { DialogHost.popRoute(sheet, value) }
    }

    BottomSheetAppBar {
        id: bar
        width: parent.width
        title: sheet.session ? sheet.session.title : ""
        subtitle: sheet.session ? sheet.session.subtitle : ""
        trailing: sheet.session && sheet.session.confirmable ? confirm : null
        Component {
            id: confirm
            Text {
                objectName: "choiceConfirm"
                text: sheet.session.saveAction || Tr.save
                textFormat: Text.PlainText
                font.pixelSize: 16
                color: SearchChoice.changed ? Theme.tokens.colors.primary03 : Theme.tokens.colors.primary04
                MouseArea {
                    anchors.fill: parent
                    onClicked: sheet.session.confirm()
                }
            }
        }
    }
    SearchChoiceList {
        x: 16
        y: bar.height + 8
        width: parent.width - 32
        model: sheet.session ? sheet.session.model : null
        listTitle: sheet.session ? sheet.session.listTitle : ""
        // As long as its rows, at most what the sheet has left below the search.
        listHeight: Math.max(120, Math.min(sheet.height - y - 16 - chromeHeight, (model ? model.count : 0) * rowHeight))
    }
}
