// The caller's content of a generic sheet, given the sheet's minimum height unless the options turn it off.
import QtQuick
import Korvella.Design
import Korvella.Components

Item {
    id: sheet
    objectName: "sheetContent"
    property var options: ({})
    readonly property var sheetOptions: options.sheetOptions || {}
    readonly property bool hasTitle: typeof options.title === "string" && options.title.length > 0
    readonly property real bottomBarHeight: sheetOptions.bottomBarHeight || 0
    readonly property real minHeight: sheetOptions.useMinHeight === false ? 0
        : DialogHost.sheetMinContentHeight(sheet.Window.height, hasTitle ? 40 : -1, bottomBarHeight, 0)
    // The sheet is as tall as this content.
    readonly property bool fitsSheet: true
    implicitWidth: Math.max(360, child.implicitWidth)
    implicitHeight: Math.max(minHeight, child.implicitHeight)

    Rectangle {
        anchors.fill: parent
        color: sheet.options.backgroundColor !== undefined ? sheet.options.backgroundColor
                                                          : Theme.tokens.colors.background02
    }
    Loader {
        id: child
        objectName: "sheetChild"
        width: parent.width
        sourceComponent: sheet.options.child || null
    }
}
