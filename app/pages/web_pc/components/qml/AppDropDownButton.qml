// The form-bound drop-down of desktop settings forms: the chosen entry's label on a button, and a list of the
// entries ({label, value}) below it, or above when the room below is smaller than the list. A pick writes the
// form field `name` and then calls onChanged(value).
import QtQuick
import Korvella.Design
import Korvella.WebPc.Components
import Korvella.PowerForm

PowerFormItem {
    id: root
    property var items: []
    property string hint: ""
    property var onChanged: null
    property var initialValue: undefined
    property bool disabled: false
    property int textPixelSize: 14
    property int textWeight: Font.Normal
    property real buttonHeight: 44
    property real itemHeight: 44
    property bool open: false

    readonly property var currentValue: DropDownRules.currentValue(value, initialValue, items)
    readonly property int selectedIndex: DropDownRules.selectedIndex(items, currentValue)
    readonly property string buttonText: selectedIndex >= 0 ? String(items[selectedIndex].label) : hint
    readonly property bool listShown: open && !disabled
    readonly property var look: DropDownRules.buttonLook(disabled, listShown)
    readonly property real listHeight: DropDownRules.listHeight(items.length, _rowHeight)
    readonly property alias button: button
    readonly property Item list: overlay.panel
    // The row height of the first build.
    property real _rowHeight: 0
    Component.onCompleted: _rowHeight = itemHeight

    function pick(index) {
        open = false
        const v = items[index].value
        didChange(v)
        if (typeof onChanged === "function")
            onChanged(v)
    }

    Rectangle {
        id: button
        objectName: "dropDownButton"
        width: root.width
        height: root.buttonHeight
        radius: 8
        color: Theme.tokens.colors[root.look.background]
        border.width: 1
        border.color: Theme.tokens.colors[root.look.border]
        enabled: !root.disabled

        Text {
            objectName: "dropDownText"
            anchors.left: parent.left
            anchors.leftMargin: 16
            anchors.right: arrow.left
            anchors.rightMargin: 8
            height: parent.height
            verticalAlignment: Text.AlignVCenter
            text: root.buttonText
            elide: Text.ElideRight
            maximumLineCount: 1
            font.family: Theme.controls.fontFamily
            font.pixelSize: root.textPixelSize
            font.weight: root.textWeight
            color: Theme.tokens.colors[root.look.text]
        }
        KvlIcon {
            id: arrow
            objectName: "dropDownArrow"
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            codePoint: root.look.glyph
            size: 16
            color: Theme.tokens.colors[root.look.glyphColor]
        }
        TapHandler { onTapped: root.open = !root.open }
        HoverHandler { cursorShape: Qt.PointingHandCursor }
    }

    OverlayHost {
        id: overlay
        shown: root.listShown
        onOutsidePressed: root.open = false
        onShownChanged: if (shown) place()
        function place() {
            const laidOut = button.width > 0 && button.height > 0 && root.Window.window !== null
            const p = button.mapToItem(null, 0, 0)
            const above = DropDownRules.opensAbove(laidOut, laidOut ? root.Window.height : 0, p.y, button.height,
                                                   root.listHeight)
            panelX = p.x
            panelY = DropDownRules.listTop(above, p.y, button.height, root.listHeight)
        }
        content: KvlShadowBox {
            objectName: "dropDownList"
            width: button.width > 0 ? button.width : 200
            height: root.listHeight
            radius: 8
            color: Theme.tokens.colors.fill04
            border.width: 1
            border.color: Theme.tokens.colors.line06
            shadow: Theme.tokens.effects.shadowPopover
            // Presses on the list stay in it.
            MouseArea { anchors.fill: parent; acceptedButtons: Qt.AllButtons }
            ListView {
                objectName: "dropDownRows"
                anchors.fill: parent
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: root.items
                delegate: Rectangle {
                    id: row
                    required property int index
                    required property var modelData
                    readonly property bool selected: index === root.selectedIndex
                    objectName: "dropDownRow_" + index
                    width: ListView.view.width
                    height: root._rowHeight
                    color: hover.hovered ? Theme.tokens.colors.fill03 : "transparent"
                    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
                    TapHandler { onTapped: root.pick(row.index) }
                    Text {
                        anchors.left: parent.left
                        anchors.leftMargin: 16
                        anchors.right: tick.visible ? tick.left : parent.right
                        anchors.rightMargin: tick.visible ? 4 : 16
                        anchors.verticalCenter: parent.verticalCenter
                        text: String(row.modelData.label)
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font.family: Theme.controls.fontFamily
                        font.pixelSize: root.textPixelSize
                        color: Theme.tokens.colors.text02
                    }
                    KvlIcon {
                        id: tick
                        objectName: "dropDownTick"
                        visible: row.selected
                        anchors.right: parent.right
                        anchors.rightMargin: 16
                        anchors.verticalCenter: parent.verticalCenter
                        codePoint: 61983
                        size: 16
                        color: Theme.tokens.colors.primary02
                    }
                }
            }
        }
    }
}
