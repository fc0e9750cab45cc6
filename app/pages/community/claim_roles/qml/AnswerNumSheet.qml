// "Maximum selectable number" on a phone: "unlimited" and 1 to the option count, 54 high each, the pending one
// in the primary colour; "Confirm" hands the pending value over.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components

QtObject {
    id: sheet
    property int optionCount: 0
    property int pending: 0
    signal confirmed(int value)

    function open(current) {
        pending = current
        const result = DialogHost.showSheet({ child: body, title: Tr.crMaximumSelectableNumber,
                                              backgroundColor: Theme.tokens.colors.background02,
                                              sheetOptions: { trailing: confirm, useMinHeight: false } })
        result.finished.connect(function() {
            if (result.hasValue && result.value === "ok") sheet.confirmed(sheet.pending)
        })
    }
    property Component body: Component {
        ListView {
            objectName: "answerNumList"
            width: parent ? parent.width : 360
            height: 200
            clip: true
            model: sheet.optionCount + 1
            delegate: Item {
                id: row
                required property int index
                readonly property bool current: sheet.pending === index
                objectName: "answerNum_" + index
                width: ListView.view.width
                height: 54
                Rectangle { anchors { left: parent.left; right: parent.right; top: parent.top } height: 1; color: Theme.tokens.colors.line01 }
                Text {
                    anchors.centerIn: parent
                    text: row.index === 0 ? Tr.crUnlimited : String(row.index)
                    font { family: Theme.controls.fontFamily; pixelSize: 16 }
                    color: row.current ? Theme.controls.schemePrimary : Theme.tokens.colors.text01
                }
                MouseArea { anchors.fill: parent; onClicked: sheet.pending = row.index }
            }
        }
    }
    property Component confirm: Component {
        AppTextButton {
            id: ok
            objectName: "answerNumConfirm"
            label: Tr.crConfirm
            variant: ButtonStyle.TextVariant.Primary
            pressHandler: () => DialogHost.popRoute(ok, "ok")
        }
    }
}
