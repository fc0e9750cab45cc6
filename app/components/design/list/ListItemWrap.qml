// A row wrapped as one piece of a hand-made rounded list: the first row rounds its top, the last its bottom.
import QtQuick
import Korvella.Design
import Korvella.Components

Item {
    id: root
    property int index: 0
    property int length: 1
    property bool showDivider: false
    // {left, top, right, bottom}
    property var margin: ({ left: 0, top: 0, right: 0, bottom: 0 })
    property var padding: ({ left: 0, top: 0, right: 0, bottom: 0 })
    property var color: undefined
    property bool desktop: FormRules.desktopForm
    default property alias child: holder.data

    readonly property var corners: FormRules.wrapCorners(index, length, desktop)

    implicitWidth: holder.childrenRect.width + padding.left + padding.right + margin.left + margin.right
    implicitHeight: holder.childrenRect.height + padding.top + padding.bottom + margin.top + margin.bottom

    Item {
        id: box
        objectName: "wrapBox"
        readonly property real topRadius: root.corners.top
        readonly property real bottomRadius: root.corners.bottom
        readonly property color fill: root.color !== undefined ? root.color : Theme.tokens.colors.schemesListItemContainer
        x: root.margin.left
        y: root.margin.top
        width: root.width - root.margin.left - root.margin.right
        height: root.height - root.margin.top - root.margin.bottom
        // One rounded surface; square halves cover the corners that stay square.
        Rectangle {
            anchors.fill: parent
            radius: Math.max(box.topRadius, box.bottomRadius)
            color: box.fill
        }
        Rectangle {
            visible: box.topRadius === 0
            width: parent.width
            height: parent.height / 2
            color: box.fill
        }
        Rectangle {
            visible: box.bottomRadius === 0
            y: parent.height / 2
            width: parent.width
            height: parent.height / 2
            color: box.fill
        }
        Item {
            id: holder
            x: root.padding.left
            y: root.padding.top
            width: box.width - root.padding.left - root.padding.right
            height: box.height - root.padding.top - root.padding.bottom
            onChildrenChanged: {
                for (let i = 0; i < children.length; ++i)
                    children[i].width = Qt.binding(() => holder.width)
            }
        }
        Rectangle {
            objectName: "wrapDivider"
            visible: root.showDivider
            anchors.bottom: parent.bottom
            width: parent.width
            height: FormRules.dividerThickness(FormRules.mobileBrowser)
            color: Theme.tokens.colors.schemesDividerSubtle
        }
    }
}
