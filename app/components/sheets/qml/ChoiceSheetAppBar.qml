// The title bar of a choice sheet; with `trailing`, a Save action that is live only while the selection
// differs from the initial one.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components

BottomSheetAppBar {
    id: bar
    property var options: ({})
    readonly property bool multi: options.selected !== undefined && Array.isArray(options.selected)
    readonly property bool changed: multi ? ChoiceSheets.multiChanged : ChoiceSheets.singleChanged
    title: options.title || ""
    trailing: options.trailing ? saveAction : null
    Component {
        id: saveAction
        Text {
            objectName: "choiceSave"
            readonly property bool live: bar.changed
            text: bar.options.saveAction || Tr.save
            textFormat: Text.PlainText
            font.pixelSize: 16
            color: live ? Theme.tokens.colors.primary03 : Theme.tokens.colors.primary04
            MouseArea {
                anchors.fill: parent
                onClicked: {
                    if (!bar.changed) return
                    DialogHost.popRoute(bar, bar.multi ? ChoiceSheets.selectValues : ChoiceSheets.selectValue)
                }
            }
        }
    }
}
