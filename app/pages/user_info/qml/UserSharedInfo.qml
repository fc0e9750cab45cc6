// The link rows under the contact buttons ("Recommend To Friends" for a friend): one grouped section with a
// chevron row per entry, in the phone's card look or the desktop's quieter one.
import QtQuick
import Korvella.Design
import Korvella.Components

Item {
    id: root
    // [{label, action, name}] in display order.
    property var entries: []
    property bool mobile: false
    implicitHeight: entries.length === 0 ? 0 : section.implicitHeight + (mobile ? 0 : 20)

    FormSection {
        id: section
        x: 16
        y: root.mobile ? 0 : 8
        width: root.width - 32
        verticalPadding: false
        desktop: !root.mobile
        Repeater {
            model: root.entries
            delegate: ListItem {
                id: entryRow
                required property var modelData
                objectName: "sharedInfoRow_" + (modelData.name || "")
                title: modelData.label
                titleItem: root.mobile ? null : quietTitle
                trailing: chevron
                defaultHeight: root.mobile
                tapHandler: () => entryRow.modelData.action()
                Component {
                    id: quietTitle
                    Text {
                        leftPadding: 8
                        rightPadding: 8
                        topPadding: 4
                        bottomPadding: 4
                        text: entryRow.modelData.label
                        textFormat: Text.PlainText
                        font.family: Theme.controls.fontFamily
                        font.pixelSize: 14
                        color: Theme.tokens.colors.text02
                    }
                }
            }
        }
    }
    Component { id: chevron; ListItemChevron {} }
}
