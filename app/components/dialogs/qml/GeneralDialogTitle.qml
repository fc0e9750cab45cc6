// The title block of a dialog card: picture, icon and title, and a subtitle whose **pairs** are highlighted.
import QtQuick
import Korvella.Design
import Korvella.Components

Item {
    id: block
    objectName: "generalDialogTitle"
    property string title: ""
    property Component titleView: null
    property int iconGlyph: 0
    property real iconGap: 4
    property string subtitle: ""
    property Component subtitleView: null
    property int subtitleMaxLines: 3
    // {left, top, right, bottom}
    property var padding: ({ left: 0, top: 0, right: 0, bottom: 20 })
    property bool divider: false
    property var dividerColor: undefined
    property url picture: ""
    property int crossAxisAlignment: Qt.AlignHCenter

    readonly property bool desktopLayout: !DialogHost.mobileBrowser
    readonly property bool hasSubtitle: subtitleView !== null || subtitle.length > 0
    function pad(side) { return padding && padding[side] !== undefined ? padding[side] : 0 }
    function placed(item) {
        return crossAxisAlignment === Qt.AlignLeft ? 0
             : crossAxisAlignment === Qt.AlignRight ? column.width - item.width
             : (column.width - item.width) / 2
    }

    implicitHeight: pad("top") + column.implicitHeight + pad("bottom")

    Column {
        id: column
        x: block.pad("left")
        y: block.pad("top")
        width: block.width - block.pad("left") - block.pad("right")

        Image {
            visible: block.picture.toString().length > 0
            source: block.picture
            x: block.placed(this)
        }
        Loader {
            width: parent.width
            sourceComponent: block.titleView !== null ? block.titleView : titleRow
        }
        Item {
            width: parent.width
            height: block.hasSubtitle ? (block.desktopLayout ? 8 : 12) : 0
        }
        Loader {
            width: parent.width
            active: block.hasSubtitle
            sourceComponent: block.subtitleView !== null ? block.subtitleView : subtitleText
        }
    }

    Component {
        id: titleRow
        Item {
            implicitHeight: row.visible ? row.implicitHeight : 0
            Row {
                id: row
                visible: block.title.length > 0 || block.iconGlyph > 0
                spacing: block.iconGlyph > 0 ? block.iconGap : 0
                x: block.placed(this)
                KvlIcon { visible: block.iconGlyph > 0; codePoint: block.iconGlyph; size: titleText.font.pixelSize }
                Text {
                    id: titleText
                    objectName: "dialogTitleText"
                    text: block.title
                    textFormat: Text.PlainText
                    width: Math.min(implicitWidth, column.width - (block.iconGlyph > 0 ? 24 : 0))
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    horizontalAlignment: Text.AlignHCenter
                    font.weight: Font.DemiBold
                    font.pixelSize: block.desktopLayout ? 20 : 18
                    lineHeight: block.desktopLayout ? 1.4 : 1.33
                    color: Theme.tokens.colors.text01
                }
            }
        }
    }
    Component {
        id: subtitleText
        Text {
            objectName: "dialogSubtitleText"
            // Highlighted runs come escaped from C++: markup inside a name shows as typed.
            text: DialogHost.highlightedText(block.subtitle, Theme.tokens.colors.schemesPrimary)
            textFormat: Text.StyledText
            wrapMode: Text.Wrap
            horizontalAlignment: block.crossAxisAlignment === Qt.AlignLeft ? Text.AlignLeft
                               : block.crossAxisAlignment === Qt.AlignRight ? Text.AlignRight : Text.AlignHCenter
            maximumLineCount: DialogHost.mobileBrowser ? block.subtitleMaxLines : 100000
            elide: DialogHost.mobileBrowser ? Text.ElideRight : Text.ElideNone
            font.pixelSize: 14
            lineHeight: 1.43
            color: Theme.tokens.colors.schemesOnSurface
        }
    }

    Rectangle {
        visible: block.divider
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 1
        color: block.dividerColor !== undefined ? block.dividerColor : Theme.tokens.colors.line06
    }
}
