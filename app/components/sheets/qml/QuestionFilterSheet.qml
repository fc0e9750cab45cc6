// The question filter: sort order and resolution chips over an edited copy of the list's state; "Reset" starts
// the copy afresh, "OK" writes it to the list and closes.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components

Item {
    id: sheet
    objectName: "questionFilterSheet"
    property QuestionFilter filter: null
    // Called after "OK" with whether the list was written.
    property var closeHandler: null
    implicitWidth: 360
    implicitHeight: body.implicitHeight + 32

    component Chips: Flow {
        id: chips
        property var options: []
        property var tap: null
        property string prefix: ""
        width: parent.width
        spacing: 8
        Repeater {
            model: chips.options
            AppOutlinedButton {
                required property var modelData
                required property int index
                objectName: chips.prefix + index
                label: modelData.label
                selected: modelData.selected
                size: ButtonStyle.ButtonSize.Small
                pressHandler: function() { chips.tap(index) }
            }
        }
    }
    component Heading: Text {
        font.pixelSize: 14
        font.weight: Font.Medium
        color: Theme.tokens.colors.text02
    }

    Column {
        id: body
        x: 16
        y: 16
        width: sheet.width - 32
        spacing: 12
        Heading { text: Tr.sortOrder }
        Chips {
            prefix: "filterOrder"
            options: sheet.filter ? sheet.filter.orderOptions : []
            tap: (i) => sheet.filter.tapOrder(i)
        }
        Heading { text: Tr.resolutionStatus }
        Chips {
            prefix: "filterResolution"
            options: sheet.filter ? sheet.filter.resolutionOptions : []
            tap: (i) => sheet.filter.tapResolution(i)
        }
        Row {
            spacing: 12
            topPadding: 8
            AppOutlinedButton {
                objectName: "filterReset"
                label: Tr.filterReset
                pressHandler: function() { if (sheet.filter) sheet.filter.reset() }
            }
            AppFilledButton {
                objectName: "filterOk"
                label: Tr.ok
                pressHandler: function() {
                    const written = sheet.filter ? sheet.filter.confirm() : false
                    if (typeof sheet.closeHandler === "function") sheet.closeHandler(written)
                }
            }
        }
    }
}
