// The options of a single-choice sheet: check-marked rows with `useCheckIcon`, else a radio group. A tap
// selects; without `trailing` it also closes with the value.
import QtQuick
import Korvella.Design
import Korvella.PowerForm
import Korvella.Components

Item {
    id: sheet
    objectName: "singleItemSheet"
    property var options: ({})
    readonly property var items: options.items || []
    implicitWidth: DialogHost.mobileBrowser ? 0 : 300
    readonly property bool radio: options.useCheckIcon !== true
    implicitHeight: items.length === 0 ? 400 : radio ? radioForm.implicitHeight : list.implicitHeight

    function choose(value) {
        ChoiceSheets.select(value)
        if (!sheet.options.trailing) DialogHost.popRoute(sheet, value)
    }

    EmptyView {
        objectName: "choiceEmpty"
        visible: sheet.items.length === 0
        width: parent.width
        height: 400
        size: "medium"
        illustration: "Alone_Channel"
    }
    PowerForm {
        id: radioForm
        objectName: "choiceRadioForm"
        visible: sheet.radio && sheet.items.length > 0
        width: parent.width
        validateMode: ValidateMode.manual
        initValue: ({ value: ChoiceSheets.selectValue })
        onChanged: (name, value) => sheet.choose(value)
        RadioGroupField {
            width: radioForm.width
            name: "value"
            listStyle: ListStyle.grouped
            items: sheet.radio ? sheet.items : []
        }
    }
    Column {
        id: list
        visible: !sheet.radio
        width: parent.width
        Repeater {
            model: sheet.radio ? [] : sheet.items
            delegate: Rectangle {
                id: row
                required property var modelData
                required property int index
                objectName: "choiceOption_" + index
                readonly property bool chosen: ChoiceSheets.selectValue === modelData.value
                width: list.width
                height: 48
                color: "transparent"
                // An item's `icon` picture (an image address) leads its row.
                readonly property string picture: typeof modelData.icon === "string" ? modelData.icon : ""
                Image {
                    objectName: "choicePicture"
                    visible: row.picture !== ""
                    x: 16
                    anchors.verticalCenter: parent.verticalCenter
                    width: 24
                    height: 24
                    sourceSize: Qt.size(48, 48)
                    source: row.picture
                }
                Column {
                    x: row.picture !== "" ? 52 : 16
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - x - 40
                    Text {
                        width: parent.width
                        text: row.modelData.title || ""
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: row.modelData.subtitle ? 2 : 4
                        font.pixelSize: 16
                        color: Theme.tokens.colors.text01
                    }
                    Text {
                        objectName: "choiceSubtitle"
                        visible: text !== ""
                        width: parent.width
                        text: row.modelData.subtitle || ""
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.pixelSize: 12
                        color: Theme.tokens.colors.text03
                    }
                }
                KvlIcon {
                    objectName: "choiceCheck"
                    visible: row.chosen
                    anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                    codePoint: 0xF21F
                    size: 16
                    color: Theme.tokens.colors.schemesPrimary
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: sheet.choose(row.modelData.value)
                }
            }
        }
    }
}
