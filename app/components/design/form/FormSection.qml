// A titled group of rows: the title, the rows on a card with dividers between them, and an optional tip.
// Rows read `listStyle` and `disabled` from the nearest section (kvlFormSection marks it).
import QtQuick
import Korvella.Design
import Korvella.Components

Item {
    id: section
    // One copy of the token set per item; each colour read is then cheap.
    readonly property var colors: Theme.tokens.colors
    readonly property bool kvlFormSection: true

    property string title: ""
    property Component header: null
    default property alias children_: rows.data
    property bool horizontalPadding: false
    property bool verticalPadding: true
    property bool decorated: true
    property string tips: ""
    property bool showDividers: true
    property int listStyle: ListStyle.grouped
    property bool disabled: false
    property bool desktop: FormRules.desktopForm

    readonly property bool round: listStyle === ListStyle.round
    readonly property real radius: FormRules.sectionRadius(desktop)
    readonly property real dividerSpace: Theme.controls.dividerThickness
    // The rows, taken once per turn of the event loop, so a section of n rows is laid out once rather than n
    // times. A row counts as shown while it is visible and has a height (Repeaters and other non-visual helpers
    // have none); each shown row but the last has a divider under it.
    property var rowList: []
    function takeRows() {
        const list = []
        for (let i = 0; i < rows.children.length; ++i) {
            const c = rows.children[i]
            if (bound.indexOf(c) < 0) {
                FormRules.followWidth(c, rows)
                bound.push(c)
            }
            list.push(c)
        }
        bound = list
        rowList = list
    }
    property var bound: []

    readonly property real sidePadding: horizontalPadding ? 16 : 0
    implicitWidth: 360
    implicitHeight: column.implicitHeight + (verticalPadding ? 24 : 0)

    Column {
        id: column
        x: section.sidePadding
        y: section.verticalPadding ? 16 : 0
        width: section.width - 2 * section.sidePadding

        Item {
            id: titleBox
            objectName: "sectionTitle"
            visible: section.title.length > 0 && !section.round
            width: parent.width
            height: visible ? titleText.implicitHeight + 16 : 0
            // One title, above the card or (round) inside it: a section shows at most one.
            SectionTitle {
                id: titleText
                parent: section.round ? roundBox : titleBox
                x: section.round ? 16 : 0
                y: section.round ? 16 : 8
                width: parent.width - x
            }
        }
        Loader {
            objectName: "sectionHeader"
            width: parent.width
            active: section.header !== null && !section.round
            visible: active
            sourceComponent: section.header
        }
        KvlShadowBox {
            id: card
            objectName: "sectionCard"
            shadowVisible: section.decorated && !section.desktop
            width: parent.width
            height: cardColumn.implicitHeight
            visible: height > 0
            radius: section.decorated ? section.radius : 0
            color: !section.decorated ? "transparent"
                 : section.desktop ? section.colors.schemesSurfaceContainerLowest
                                   : section.colors.schemesListItemContainer
            border.width: section.decorated && section.desktop ? 1 : 0
            border.color: section.colors.schemesOutlineVariantSubtle

            Column {
                id: cardColumn
                width: parent.width
                Item {
                    id: roundBox
                    objectName: "roundTitle"
                    visible: section.round && section.title.length > 0
                    width: parent.width
                    height: visible ? titleText.implicitHeight + 16 : 0
                }
                Loader {
                    objectName: "roundHeader"
                    width: parent.width
                    active: section.round && section.title.length === 0 && section.header !== null
                    visible: active
                    sourceComponent: section.header
                }
                Column {
                    id: rows
                    width: parent.width
                    spacing: section.showDividers ? section.dividerSpace : 0
                    onChildrenChanged: Qt.callLater(section.takeRows)
                }
            }
            KvlSectionDividers {
                width: card.width
                rows: section.showDividers ? section.rowList : []
                rowsItem: rows
                thickness: section.dividerSpace
                color: section.colors.schemesDividerSubtle
            }
        }
        FormItemTips {
            visible: section.tips.length > 0
            width: parent.width
            tips: section.tips
        }
    }

    // A painted text, as the rows' titles: drawn as a plain Text in the design's font, without laying out a
    // Text item (and its font) for every section.
    component SectionTitle: KvlRowText {
        text: section.title
        maximumLineCount: 1
        pixelSize: 14
        weight: 600
        lineHeight: 1.43
        color: section.disabled ? section.colors.text03 : section.colors.text02
        opacity: section.disabled ? 0.5 : 1
    }
}
