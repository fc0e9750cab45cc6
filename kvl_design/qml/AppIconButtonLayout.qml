// A row of icon buttons with a caption under each (profile cards, chat settings). `items` holds
// { glyph, label, iconColor, labelColor, tapHandler }; an item without a handler shows its disabled look.
import QtQuick
import Korvella.Design

Item {
    id: root
    property var items: []
    property int variant: ButtonStyle.IconButtonVariant.Secondary
    property int size: ButtonStyle.ButtonSize.Medium
    // A browser on a mobile device: fixed 86-wide slots without gaps.
    property bool mobileBrowser: false

    readonly property real gap: mobileBrowser ? 0 : 8
    readonly property int count: items ? items.length : 0
    readonly property real slotWidth: mobileBrowser ? 86 : count > 0 ? (width - gap * (count - 1)) / count : 0

    implicitWidth: count === 0 ? 0 : mobileBrowser ? count * 86 : 360
    implicitHeight: count === 0 ? 0 : row.implicitHeight

    Row {
        id: row
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: root.gap
        visible: root.count > 0
        Repeater {
            model: root.count
            Item {
                id: slot
                required property int index
                readonly property var entry: root.items[index]
                readonly property bool active: typeof entry.tapHandler === "function"
                width: root.slotWidth
                implicitHeight: column.implicitHeight + (root.mobileBrowser ? 48 : 0)
                height: implicitHeight

                Column {
                    id: column
                    y: root.mobileBrowser ? 24 : 0
                    width: parent.width
                    spacing: 8
                    AppIconButton3 {
                        objectName: "layoutButton"
                        anchors.horizontalCenter: parent.horizontalCenter
                        variant: root.variant
                        size: root.size
                        glyph: slot.entry.glyph || 0
                        pressHandler: slot.active ? slot.entry.tapHandler : null
                        overwrite: slot.entry.iconColor !== undefined ? { shape: "circle", iconColor: slot.entry.iconColor }
                                                                    : { shape: "circle" }
                    }
                    Text {
                        objectName: "layoutLabel"
                        width: parent.width
                        leftPadding: root.mobileBrowser ? 8 : 0
                        rightPadding: leftPadding
                        horizontalAlignment: Text.AlignHCenter
                        text: slot.entry.label || ""
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.family: Theme.controls.fontFamily
                        font.pixelSize: 12
                        lineHeightMode: Text.FixedHeight
                        lineHeight: 16
                        color: {
                            const c = Theme.tokens.colors.schemesOnSurface
                            if (!slot.active)
                                return Qt.rgba(c.r, c.g, c.b, c.a * 0.38)
                            if (slot.entry.labelColor !== undefined)
                                return slot.entry.labelColor
                            return Qt.rgba(c.r, c.g, c.b, c.a * 0.6)
                        }
                    }
                }
                // The whole slot is the tap area; the button inside takes no pointer events itself.
                MouseArea {
                    objectName: "layoutTapArea"
                    anchors.fill: parent
                    enabled: slot.active
                    cursorShape: Qt.PointingHandCursor
                    onClicked: {
                        try {
                            slot.entry.tapHandler()
                        } catch (error) {
                            ButtonStyle.reportUncaught("icon row", String(error))
                        }
                    }
                }
            }
        }
    }
}
