// A short list of labelled choices and "Cancel", under an optional title and subtitle; a choice closes with its
// value, "Cancel" with none.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components

Column {
    id: sheet
    objectName: "optionsSheet"
    property var options: []
    property string title: ""
    property string subTitle: ""
    // One line of coloured pieces between title and subtitle: [{text, color (a theme colour name)}].
    property var subTitleRuns: []
    property bool showHeader: false
    readonly property var colors: Theme.tokens.colors
    width: 420

    // Quoted text stays text inside the styled line.
    function escaped(text) {
        return String(text).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;").replace(/"/g, "&quot;")
    }

    Column {
        objectName: "optionsHeader"
        visible: sheet.showHeader
        width: sheet.width
        topPadding: 16
        spacing: 4
        Text {
            visible: sheet.title !== ""
            width: sheet.width
            horizontalAlignment: Text.AlignHCenter
            text: sheet.title
            font.family: Theme.controls.fontFamily
            font.pixelSize: 16
            font.weight: Font.DemiBold
            color: sheet.colors.text01
        }
        Text {
            objectName: "optionsSubTitleRuns"
            visible: sheet.subTitleRuns.length > 0
            width: sheet.width - 32
            x: 16
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            textFormat: Text.StyledText
            text: sheet.subTitleRuns.map(r => "<font color=\"" + (sheet.colors[r.color] || sheet.colors.text03) + "\">"
                                         + sheet.escaped(r.text) + "</font>").join("")
            font.family: Theme.controls.fontFamily
            font.pixelSize: 14
            font.weight: Font.Medium
        }
        Text {
            visible: sheet.subTitle !== ""
            width: sheet.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: sheet.subTitle
            font.family: Theme.controls.fontFamily
            font.pixelSize: 14
            color: sheet.colors.text03
        }
        Item { width: 1; height: 16 }
        Rectangle { width: sheet.width; height: 0.3; color: sheet.colors.line03 }
    }
    Repeater {
        model: sheet.options
        delegate: Column {
            id: option
            required property var modelData
            required property int index
            width: sheet.width
            Item {
                objectName: "option_" + option.index
                width: sheet.width
                height: 56
                Text {
                    anchors.centerIn: parent
                    text: option.modelData.label
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: 16
                    color: sheet.colors.text01
                }
                TapHandler { onTapped: DialogHost.popRoute(sheet, option.modelData.value) }
            }
            Rectangle { width: sheet.width; height: 0.3; color: sheet.colors.line03 }
        }
    }
    Rectangle {
        objectName: "optionsBand"
        width: sheet.width
        height: 8
        color: sheet.colors.background01
    }
    Item {
        objectName: "optionsCancel"
        width: sheet.width
        height: 56
        Text {
            anchors.centerIn: parent
            text: Tr.optionsCancel
            font.family: Theme.controls.fontFamily
            font.pixelSize: 16
            color: sheet.colors.text01
        }
        TapHandler { onTapped: DialogHost.popRoute(sheet) }
    }
}
