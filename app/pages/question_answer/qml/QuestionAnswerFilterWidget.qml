// The filter panel of one question list: order and resolution chips over a working copy that only "OK" hands
// the list. Without `confirmHandler` "OK" asks the surrounding sheet to close (`closeRequested`); the desktop
// popover passes a handler that closes it.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.QuestionAnswer

Item {
    id: panel
    objectName: "questionFilterPanel"
    property string channelId
    property int listType: 0
    property bool mobileBrowser: false
    property var confirmHandler: null
    property real bottomInset: 0
    readonly property QuestionFilterState state: filter
    signal closeRequested()
    implicitWidth: mobileBrowser ? 360 : 325
    implicitHeight: body.implicitHeight + body.y + (mobileBrowser ? Math.max(44, bottomInset) : 16)

    QuestionFilterState {
        id: filter
        channelId: panel.channelId
        listType: panel.listType
    }
    Component.onCompleted: filter.open()

    component Heading: Text {
        font.pixelSize: 14
        font.weight: Font.Medium
        color: Theme.tokens.colors.text01
    }

    Column {
        id: body
        x: panel.mobileBrowser ? 16 : 20
        y: panel.mobileBrowser ? 0 : 16
        width: panel.width - 2 * x
        spacing: 12
        Text {
            visible: !panel.mobileBrowser
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: Tr.selectFilterCriteria
            font.pixelSize: 16
            font.weight: Font.DemiBold
            color: Theme.tokens.colors.text01
        }
        Heading { text: Tr.sortOrder }
        FilterWidget {
            width: parent.width
            prefix: "filterOrder"
            titles: filter.orderTitles
            selectedIndex: filter.orderChip
            mobileBrowser: panel.mobileBrowser
            onSelected: position => filter.selectOrder(position)
        }
        Heading { text: Tr.resolutionStatus }
        FilterWidget {
            width: parent.width
            prefix: "filterResolution"
            titles: filter.resolveTitles
            selectedIndex: filter.resolveChip
            mobileBrowser: panel.mobileBrowser
            onSelected: position => filter.selectResolve(position)
        }
        Item { width: 1; height: 20 }
        Row {
            id: buttons
            readonly property real gap: panel.mobileBrowser ? 0 : 120
            readonly property real half: (width - gap - 16) / 2
            width: parent.width
            spacing: 0
            Item { width: buttons.gap; height: 1 }
            AppOutlinedButton {
                objectName: "filterReset"
                width: buttons.half
                label: Tr.filterReset
                pressHandler: function() { filter.reset() }
            }
            Item { width: 16; height: 1 }
            AppFilledButton {
                objectName: "filterOk"
                width: buttons.half
                label: Tr.qaOk
                pressHandler: function() {
                    filter.confirm()
                    if (typeof panel.confirmHandler === "function") panel.confirmHandler()
                    else panel.closeRequested()
                }
            }
        }
    }
}
